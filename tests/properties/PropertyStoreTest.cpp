// The property registers' store without their windows: a record and its photo rows are written
// and deleted as a whole, and a change of the rental register keeps a situation written meanwhile.
#include "SaleFixture.h"

#include "properties/common/PropertyStore.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/rental/RentalStore.h"

namespace {

using properties::PropertyFiles;

class PropertyStoreTest : public SaleTest {};

TEST_F(PropertyStoreTest, DeletingTakesThePhotoRowsOnlyWithTheRecord)
{
    addProperty("0001", {{"Q4", "Casa"}});
    exec("a37.Mdb", "INSERT INTO a1 (codigo, A1, A2, A3) VALUES ('0001', '1', 'Frente', '0001_1.jpg')");
    exec("a37.Mdb", "INSERT INTO a1 (codigo, A1, A2, A3) VALUES ('0002', '1', 'Sala', '0002_1.jpg')");
    const PropertyFiles files{properties::CDIMO::table(), "a37.Mdb"};

    // A code that is not stored: nothing is written, its photo rows stay.
    EXPECT_EQ(properties::deleteProperty(files, "0002"), 0);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0002'"), 1);

    EXPECT_EQ(properties::deleteProperty(files, "0001"), 1);
    EXPECT_EQ(rows("IMO.Mdb", "IMO"), 0);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001'"), 0);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0002'"), 1);
}

TEST_F(PropertyStoreTest, ARentalChangeKeepsASituationWrittenMeanwhile)
{
    const auto& table = properties::CDIMOLOCA::table();
    const PropertyFiles files{table, "a371.Mdb"};
    exec("IMO2.Mdb", "INSERT INTO IMO (CODIGO, Q4, Q37) VALUES ('0003', 'Apto', 'LOCADO')");
    platform::db::Row values;
    values.set("CODIGO", QString("0003"));
    values.set("Q4", QString("Apto novo"));
    values.set("Q37", QString("LIVRE"));

    // Shown "LIVRE" at the load and still: the lease opened meanwhile stays.
    EXPECT_EQ(properties::rental::alterRental(files, "0003", values, properties::PhotoList{{{"1", "Sala", "0003_1.jpg"}}, {}}, "LIVRE", "LIVRE", "x"),
              QString("LOCADO"));
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '0003' AND Q4 = 'Apto novo' AND Q37 = 'LOCADO'"), 1);
    EXPECT_EQ(rows("a371.Mdb", "a1", "codigo = '0003' AND A2 = 'Sala'"), 1);

    // A code that is not stored writes nothing.
    EXPECT_EQ(properties::rental::alterRental(files, "0004", values, properties::PhotoList{{{"1", "Sala", "0004_1.jpg"}}, {}}, "LIVRE", "LIVRE", "x"),
              std::nullopt);
    EXPECT_EQ(rows("IMO2.Mdb", "IMO"), 1);
    EXPECT_EQ(rows("a371.Mdb", "a1", "codigo = '0004'"), 0);
}

} // namespace
