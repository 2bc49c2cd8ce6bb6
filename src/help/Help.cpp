/*
 * Keeps the one replaceable action that ends the help viewer.
 */
#include "help/Help.h"


#include <QCoreApplication>

namespace help {

namespace {

std::function<void()>& programEnd()
{
    static std::function<void()> fn = [] { QCoreApplication::quit(); };
    return fn;
}

} // namespace

void endProgram()
{
    // After an empty function is set, this does nothing.
    if (programEnd()) programEnd()();
}

void setProgramEnd(std::function<void()> fn) { programEnd() = std::move(fn); }

} // namespace help
