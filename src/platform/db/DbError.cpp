#include "platform/db/Database.h"

namespace platform::db {

QString DbError::reason() const
{
    const QString f = file_.isEmpty() ? QStringLiteral("de dados") : file_;
    switch (kind_) {
    case Locked: return QStringLiteral("O arquivo %1 está em uso por outra cópia do programa.").arg(f);
    case Damaged: return QStringLiteral("O arquivo %1 está danificado.").arg(f);
    case ReadOnly: return QStringLiteral("O arquivo %1 é somente para leitura.").arg(f);
    case Missing: return QStringLiteral("O arquivo %1 não foi encontrado.").arg(f);
    case Full: return QStringLiteral("Não há espaço em disco para gravar o arquivo %1.").arg(f);
    case Password: return QStringLiteral("A senha do arquivo %1 não confere.").arg(f);
    case Unavailable: return QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(f);
    case Failed: break;
    }
    return QStringLiteral("Erro ao ler ou gravar o arquivo %1.").arg(f);
}

} // namespace platform::db
