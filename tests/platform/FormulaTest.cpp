// Derived values declared as formulas of their inputs (Binding::formula), on a small window:
// what follows an edit, what a typed or loaded output keeps, what cannot be worked out, and what
// the save refuses.
#include "WindowTest.h"

#include "platform/Money.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"

#include <QTest>

using namespace platform::ui;

namespace {

// Drives a small form of six amount boxes in which three are worked out from the others: LIQ from
// BRUTO and DESC, TAXA from LIQ and PCT, and REPASSE from LIQ and TAXA, so one edit can run down
// the whole chain. The first test walks a single window through a table of edits and one loaded
// row, comparing the three results after each step. The second calls grava() to see which value
// stops a save and with what message.
const FieldRow kRows[] = {
    FieldRow{"BRUTO", "BRUTO:", Kind::amount(), {120, 720, 1500}}.byDefault("0,00"),
    FieldRow{"DESC", "DESCONTO:", Kind::amount(), {1800, 720, 1500}}.byDefault("0,00"),
    FieldRow{"LIQ", "LÍQUIDO:", Kind::amount(), {3480, 720, 1500}}.byDefault("0,00"),
    FieldRow{"PCT", "PERCENTUAL:", Kind::amount(false).rate(), {120, 1440, 1500}},
    FieldRow{"TAXA", "TAXA:", Kind::amount(), {1800, 1440, 1500}}.byDefault("0,00"),
    FieldRow{"REPASSE", "REPASSE:", Kind::amount(), {3480, 1440, 1500}}.byDefault("0,00"),
};

// Plain arithmetic on the boxes' texts, an empty text counting as 0.
std::optional<QString> minus(const QStringList& in)
{
    const auto a = platform::fixed4Operand(in[0]);
    const auto b = platform::fixed4Operand(in[1]);
    // A text that cannot be read as a number gives no result instead of a wrong one, and the
    // output box then shows empty. Rounding comes after the subtraction, so 1500 less 80 gives
    // "1.420,00".
    if (!a || !b) return std::nullopt;
    return platform::formatMoney(platform::roundToCents(*a - *b));
}
std::optional<QString> percent(const QStringList& in)
{
    const auto a = platform::fixed4Operand(in[0]);
    const auto p = platform::fixed4Operand(in[1]);
    if (!a || !p) return std::nullopt;
    // The base is rounded to cents before the rate is applied, while the rate keeps its own
    // decimals: 8 percent of 900 gives "72,00".
    return platform::formatMoney(platform::percentOf(platform::roundToCents(*a), *p));
}

class REPASSE : public Form {
    Q_OBJECT
public:
    REPASSE() : Form("REPASSE", "Repasse")
    {
        resize(500, 200);
        // The boxes are built first because the formulas refer to them by name. LIQ feeds TAXA,
        // and both feed REPASSE.
        record.build(*this, this, kRows);
        record.formula("LIQ", {"BRUTO", "DESC"}, minus);
        record.formula("TAXA", {"LIQ", "PCT"}, percent);
        record.formula("REPASSE", {"LIQ", "TAXA"}, minus);
        record.clear();
    }
    void grava()
    {
        // Results are worked out again before the check, so firstMissing() judges what the current
        // inputs give. A value typed over a result survives this, as the "-5" in the second test
        // shows.
        record.recomputeDerived();
        if (const auto missing = record.firstMissing()) missing->say();
    }
    Binding record;
};

class FormulaTest : public WindowTest {
protected:
    REPASSE& open()
    {
        auto& w = forms().show<REPASSE>();
        settle();
        return w;
    }
};

} // namespace

TEST_F(FormulaTest, EveryValueFollowsItsInputsAndATypedOneStandsUntilOneOfItsOwnChanges)
{
    struct Step {
        const char* what;
        const char* box;   // typed into (nullptr: the row below is loaded instead)
        const char* text;
        // The texts expected in LIQ, TAXA and REPASSE once the step is done.
        const char* net;
        const char* fee;
        const char* transfer;
    };
    // The steps build on one another, so their order matters. After the stored row PCT holds 8,
    // which is why a gross of 900 gives a fee of 72,00 and a transfer of 828,00.
    const Step steps[] = {
        {"a gross rent", "BRUTO", "1500", "1.500,00", "0,00", "1.500,00"},
        {"a percentage", "PCT", "10", "1.500,00", "150,00", "1.350,00"},
        {"a discount equal to the rent", "DESC", "1500", "0,00", "0,00", "0,00"},
        {"the discount edited back to zero", "DESC", "0", "1.500,00", "150,00", "1.350,00"},
        {"a fee typed stands for the transfer", "TAXA", "80", "1.500,00", "80", "1.420,00"},
        {"the percentage emptied: the fee follows it again", "PCT", "", "1.500,00", "0,00", "1.500,00"},
        {"a percentage that is no amount: nothing can be worked out", "PCT", "-5", "1.500,00", "", ""},
        {"the percentage mended", "PCT", "8", "1.500,00", "120,00", "1.380,00"},
        {"the gross rent emptied", "BRUTO", "", "0,00", "0,00", "0,00"},
        {"a stored row, shown as stored", nullptr, nullptr, "700", "1", "2"},
        {"the gross rent left empty: 0,00, the value it had", "BRUTO", "", "700", "1", "2"},
        {"the gross rent changed", "BRUTO", "900", "900,00", "72,00", "828,00"},
    };
    auto& w = open();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (!s.box) {
            // The stored results disagree with the formulas on purpose: an empty gross less 0,00
            // would give 0,00, not 700. Seeing 700, 1 and 2 proves that loading does not
            // recompute.
            w.record.load(platform::db::Row({"BRUTO", "DESC", "LIQ", "PCT", "TAXA", "REPASSE"},
                                            {QString(""), QString("0,00"), QString("700"), QString("8"), QString("1"),
                                             QString("2")}));
        } else {
            clear(&w, s.box);
            // For an empty text, clearing the box is the whole edit.
            if (*s.text) type(&w, s.box, s.text);
            key(&w, "", Qt::Key_Tab);
        }
        EXPECT_EQ(w.record.value("LIQ"), s.net);
        EXPECT_EQ(w.record.value("TAXA"), s.fee);
        EXPECT_EQ(w.record.value("REPASSE"), s.transfer);
    }
}

TEST_F(FormulaTest, TheSaveWorksEverythingOutOnceMoreAndRefusesANegativeResultByName)
{
    auto& w = open();
    type(&w, "BRUTO", "100");
    type(&w, "DESC", "150");
    w.grava();
    // 100 less 150 is negative, which LIQ does not take. The message names the result and focus
    // goes to it, though the discount caused it.
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("LÍQUIDO: O valor não pode ser negativo.")});
    EXPECT_TRUE(hasFocus(&w, "LIQ"));
    EXPECT_EQ(w.record.value("DESC"), "150");
    // Typed, a negative amount is refused as any text that is no amount of its box.
    dialogs().clear();
    // With the discount at 50 the net is 50,00 and passes, leaving the typed transfer as the only
    // value to refuse.
    type(&w, "DESC", "50");
    clear(&w, "REPASSE");
    type(&w, "REPASSE", "-5");
    w.grava();
    EXPECT_EQ(dialogs().texts(), QStringList{platform::invalidMoneyText("REPASSE")});
    EXPECT_EQ(w.record.value("REPASSE"), "-5");
}

#include "FormulaTest.moc"
