#pragma once
// Ten years of a busy agency, filled through the program's own stores into a program folder of
// its own and kept between runs (build-bench/tenyear/<size>/, with a marker file that holds the
// fill's version): 200 leases open and 3,000 closed with their installments and receivables,
// 149,200 accounts, 200,000 cash entries, 20,000 receipts, 30,000 calls, 10,000 persons,
// 5,000 properties for sale and 5,000 for rent. Smaller sizes scale every count down.

#include <QDate>
#include <QString>

namespace tenyear {

struct Size {
    const char* name;   // "small", "10", "100": the folder and the benchmarks' prefix
    double scale;       // of the full ten years
};
inline constexpr Size kSizes[] = {{"small", 0.001}, {"10", 0.1}, {"100", 1.0}};

// The folder of that size, filled (once) through the stores. The day the fill ended is "today"
// of the data (kept in the marker); the benchmarks read the data as of the computer's date.
QString folder(const Size& size);

// While alive, the program folder is the ten-year folder of `size` (ZAVAROV_HOME), filled first.
class Home {
public:
    explicit Home(const Size& size);
    ~Home();
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
private:
    QByteArray previous_;
};

// The day the fill took as today (the last day of the ten years).
QDate fillDay(const Size& size);

} // namespace tenyear
