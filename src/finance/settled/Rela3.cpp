#include "finance/settled/Rela3.h"

namespace finance::settled {

QStringList rela3Columns()
{
    return {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "EMPRESA", "RELA", "TIPO",
            "DI", "DF", "PG", "VP", "DVP", "V1", "V2", "V3", "V4"};
}

} // namespace finance::settled
