#pragma once
// Lays one report out into pages: what every kind of report shares (the page, its header and
// footer, the placeholders, the drawing steps) in Layout.cpp; a listing's columns, rows, groups
// and totals in ListingLayout.cpp; a document's or a section's items (receipts, proposals,
// sheets) in DocumentLayout.cpp. Fonts and text measuring come from Typesetter.

#include "platform/Money.h"
#include "platform/report/RowPlan.h"
#include "platform/report/Typesetter.h"

#include <limits>
#include <optional>

namespace platform::report {

constexpr double kPad = 1.0;                 // cell padding, mm
constexpr double kLabelGap = 1.5;            // mm between a field's label and its value
constexpr double kLeastTextWidth = 10.0;     // mm a listing's text column keeps when figures need room
inline const QChar kPagesMark(0xE000);       // stands for {@pages} until the count is known

class Layout : private Typesetter {
public:
    Layout(const Template& t, const db::Rows& rows, const db::Row* header, const QDate& today,
           const db::Row& parameters);

    Document run();

    // --- a listing laid out as its pages are asked for ----------------------------------------
    // A listing is first paged without drawing (where each page begins, and how many there
    // are, for "page N of M"), then any page is drawn from where it began. Only listings are
    // paged so: a document's pages are few and laid out whole.
    bool pagesOnDemand() const;
    // Pages the listing without drawing it; the number of pages.
    int count();
    // Draws pages from..to (0-based, after count()) into the document, footers and all.
    void draw(int from, int to);

    Document& document() { return doc_; }

private:
    // --- drawing (Layout.cpp) -------------------------------------------------------------------
    double drawFitted(double x, double y, double w, const Fitted& ft, Align a, int base);
    double wrapped(double x, double y, double w, const QString& s, int f, Align a);
    void placed(double x, double y, double w, const QString& s, int f, Align a, int base);
    void text(double x, double y, double w, const QString& s, int f, Align a);
    void line(double x1, double y1, double x2, double y2, double pen = 0.2);
    void rect(double x, double y, double w, double h, double pen);
    void fillRect(double x, double y, double w, double h, const QColor& c);
    void image(double x, double y, double w, double h, const QString& folder, const QString& name);
    Op& add(Op::Kind kind, double x, double y, double w, double h);

    // --- placeholders (Layout.cpp) --------------------------------------------------------------
    const db::Row* firstRow() const;
    QString fill(const QString& s, const db::Row* row, int count, bool headerLine = false,
                 bool* anyValue = nullptr) const;
    static bool placeholderFree(const QString& s);
    QString fillPart(const QString& s, const db::Row* row, int count, bool headerLine = false,
                     bool* anyValue = nullptr) const;
    QString cell(size_t i, const db::Row& row) const;

    // --- pages (Layout.cpp) ---------------------------------------------------------------------
    void newPage();
    void pageHeader(const db::Row* row);
    void finish();
    void footer(int i, const QString& pages);

    // --- listing (ListingLayout.cpp) ------------------------------------------------------------
    struct Col {
        double x, w;
    };
    // A line of totals: its label, with the note of the amounts it could not read, over the
    // columns before the first sum; the sums under theirs.
    struct Totals {
        std::vector<Cents> sums;
        qint64 uncounted = 0;   // stored amounts of the sums' columns that are no amount
        void add(const Totals& row)
        {
            for (size_t k = 0; k < sums.size(); ++k) sums[k] += row.sums[k];
            uncounted += row.uncounted;
        }
        void clear()
        {
            std::fill(sums.begin(), sums.end(), Cents());
            uncounted = 0;
        }
    };
    // Where the listing stands before a row: all that laying out the rest depends on.
    struct Cursor {
        size_t row = 0;
        bool opened = false;   // the first page is begun
        int pages = 0;         // pages begun
        double y = 0;
        int rowsOnPage = 0;
        int stripe = 0;
        std::vector<Totals> groupSums;
        std::vector<int> groupCount;
        std::vector<const db::Row*> groupFirst, open;
    };

    // What a column prints, measured over every row before the rows are laid out (mm, body font).
    struct ColumnMeasure {
        bool figure = false;          // amounts, dates, codes: each kept whole on one line
        double widest = 0;            // the widest line of a value
        QString widestText;
        double longestWord = 0;
        double longestFigure = 0;     // the longest word with a digit in it
        double widestTotal = 0;       // a summed column: its widest total, bold
        QString widestTotalText;
        double heading = 0;           // the heading's longest word, bold
        double headingLine = 0;       // and its widest line
    };

    void columnsLayout();
    static bool figureFormat(const QString& format);
    void measureColumns();
    void measureTotals();
    void fitColumns();
    int figureFont(int f, const QString& widest, double room);
    Fitted cellLines(size_t i, const QString& v) const;
    void headings();
    void listingPage();
    bool headerNumbersPages() const;
    double pagingHeight(size_t i, const db::Row& row);
    void groupHeader(const QString& s);
    void ensure(double h);
    Totals amountsOf(const db::Row& row) const;
    static QString totalsLabel(const QString& label, qint64 uncounted);
    double labelWidth() const;
    double totalsHeight(const QString& label);
    double closingHeight(const db::Row* next);
    void totalsLine(const QString& label, const Totals& totals, bool strong);
    void listing();
    void prepareListing();
    Cursor startOfListing() const;
    void keepRowStart(size_t row);
    void listingFrom(const Cursor& from, int lastPage);
    void closeGroups(size_t from);
    void listingRow(size_t index);

    // --- documents (DocumentLayout.cpp) ---------------------------------------------------------
    // Where a nominal y of the row's layout lands, after the blocks above it grew or a page
    // break carried the rest over: from `fromY` on, items sit at origin + y + shift on `page`.
    struct Mark {
        double fromY;
        double shift;
        double origin;
        size_t page;
    };
    class RowItems;
    void items(const db::Row& row, const RowPlan& plan, double oy, std::optional<double> limit);
    bool hasValue(const Item& it, const db::Row& row) const;
    std::vector<bool> emptyHeadings(const db::Row& row) const;
    bool fitOnePage(const db::Row& row, const std::vector<bool>& leftOut, size_t firstPage, int pagesBegun);
    bool layOutPage(const db::Row& row, const RowPlan& plan, size_t firstPage, int pagesBegun);
    void pages();
    void sections();

    const Template& t_;
    const db::Rows& rows_;
    const db::Row* header_;
    const db::Row& params_;
    QString today_;
    std::optional<double> plainTotalsHeight_;   // a totals line without a label: the same on every row
    int body_ = 0, bold_ = 0, titleFont_ = 0, footerFont_ = 0;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, footerH_ = 0;
    Page* page_ = nullptr;
    double y_ = 0;
    int rowsOnPage_ = 0;
    int footerPage_ = 0;    // the page whose footer is being filled
    int pagesBegun_ = 0;
    // All: every page drawn in turn; Count: paged without drawing; Range: pages from_..to_ drawn.
    enum class Mode { All, Count, Range } mode_ = Mode::All;
    bool drawing_ = true;   // false: what is laid out goes nowhere (a page not asked for)
    int from_ = 0, to_ = -1, total_ = 0;
    Page discard_;
    Op discarded_;
    std::vector<Cursor> starts_;   // per page, where it began (paged listings)
    std::optional<double> headerEnd_;   // where a page's rows begin, when the same on every page
    std::vector<db::Column> fields_;        // each column's stored field, and each group's: their places
    std::vector<db::Column> groupFields_;   // found once per shape of row, not by name at every cell
    std::vector<QHash<QString, double>> pagingHeights_;   // per column: a value's height while paging
    static constexpr qsizetype kPagingValuesKept = 1 << 16;
    Cursor rowStart_;
    int stripe_ = 0;
    Totals totals_;
    std::vector<Totals> amounts_;
    std::vector<Totals> groupSums_;
    std::vector<int> groupCount_;
    std::vector<const db::Row*> groupFirst_;
    std::vector<Fitted> cells_;   // the row being laid out
    std::vector<Col> cols_;
    std::vector<ColumnMeasure> measures_;
    std::vector<int> colFont_;        // per column: the one size its values print in
    std::vector<int> colTotalFont_;   // per summed column: its totals'
    std::vector<const db::Row*> open_;   // per group level: the open group's first row
    std::vector<size_t> sumCols_;
    QString summaryLabel_;
};

} // namespace platform::report
