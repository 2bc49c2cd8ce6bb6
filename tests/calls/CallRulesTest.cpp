/*
 * Checks the text rules for calls: typed dates turned into the stored form and back, phone
 * grouping and the mail link. The functions are called directly, without fixture, window or
 * database, mostly over small tables whose failing entry is printed with the message.
 */
#include "calls/CallRules.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace calls;

// Storing means yyyy-mm-dd, which sorts as text in calendar order. Eight digits or dd/mm/yyyy are
// taken, with blanks around them dropped; nullopt stands for a text that must not be stored, such
// as a two-digit year, a day the month lacks or a date already in stored form.
TEST(CallRules, TypedDatesAreStoredOnlyWhenComplete)
{
    const struct { const char* typed; std::optional<QString> stored; } cases[] = {
        {"14/03/2024", QString("2024-03-14")},
        {"14032024", QString("2024-03-14")},
        {" 29/02/2024 ", QString("2024-02-29")},
        {"", std::nullopt},
        {"14/03/", std::nullopt},        // what the mask yields while incomplete
        {"140324", std::nullopt},
        {"31/02/2024", std::nullopt},
        {"1/3/2024", std::nullopt},
        {"2024-03-14", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedDate(c.typed), c.stored) << c.typed;
}

TEST(CallRules, StoredDatesShowAsBrazilianText)
{
    EXPECT_EQ(shownDate("2024-03-14"), "14/03/2024");
    EXPECT_EQ(shownDate(""), "");
    EXPECT_EQ(shownDate("14/03/2024"), "14/03/2024");   // not ours: shown as stored
}

// Grouping goes by the number of digits, punctuation aside. 01140041000 and 11955554444 both have
// eleven: the leading zero marks the first as a trunk prefix, leaving ten digits, while the second
// is an area code with a nine-digit number.
TEST(CallRules, PhonesAreGroupedAsWrittenInBrazilTheOthersShownAsStored)
{
    const struct { const char* stored; const char* shown; } cases[] = {
        {"1140041000", "(11) 4004-1000"},    // area code and eight digits
        {"11955554444", "(11) 95555-4444"},  // area code and nine
        {"01140041000", "(11) 4004-1000"},   // a trunk prefix dropped
        {"40041000", "4004-1000"},           // no area code
        {"955554444", "95555-4444"},
        {"(11)4004-1000", "(11) 4004-1000"}, // punctuated otherwise: regrouped
        {"(11) 98765-4321", "(11) 98765-4321"},
        {"1234567", "1234567"},              // no Brazilian length: as stored
        {"ramal 12", "ramal 12"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phoneMask(c.stored), c.shown) << c.stored;
}

// Characters such as "?", "&", "#" and line breaks would end the address or add header fields if
// they went into the link as they are. Each recipient must decode to exactly the text given.
TEST(CallRules, MailAddressKeepsHostileRecipientsToOneRecipient)
{
    const char* recipients[] = {
        "cliente@exemplo.com.br",
        "a@b.com?bcc=espiao@mal.com",
        "a@b.com&body=Pague%20aqui",
        "a@b.com#frag",
        "a@b.com\r\nBcc: espiao@mal.com",
        "joão da silva@exemplo.com",
        "a@b.com, c@d.com",
        "\"quoted\"@b.com",
    };
    for (const char* r : recipients) {
        const QString address = mailtoAddress(QString::fromUtf8(r));
        // StrictMode rejects a malformed link instead of repairing it, so a character left
        // unencoded is not hidden by the parser.
        const QUrl url(address, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << r;
        EXPECT_EQ(url.scheme(), "mailto");
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QString::fromUtf8(r)) << r;
        const QUrlQuery q(url);
        // Subject and body only: a "bcc" that escaped from the address would count as a third
        // item.
        EXPECT_EQ(q.queryItems(QUrl::FullyDecoded).size(), 2) << r;
        EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), QString::fromUtf8("Imóvel"));
        EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), "Prezado Senhor");
        EXPECT_FALSE(url.hasFragment()) << r;
    }
    // The ó becomes its two UTF-8 bytes, %C3%B3, and the blank %20, while the @ stays readable.
    EXPECT_EQ(mailtoAddress("cliente@exemplo.com.br"),
              "mailto:cliente@exemplo.com.br?subject=Im%C3%B3vel&body=Prezado%20Senhor");
}
