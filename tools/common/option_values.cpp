/*
 * Turns option texts into numbers, reporting a bad one by exception, so that a value that is
 * returned needs no further check.
 */
#include "option_values.h"

long long ParseWholeNumber(const QString &option, const QString &text, long long lowest,
                           long long highest, const QString &why)
{
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    // Both limits are allowed values; ok is false for empty text and for numbers beyond 64 bits.
    // The user's text is filled in last, since a later arg() would replace a marker such as %1
    // inside it.
    if (!ok || value < lowest || value > highest)
        throw OptionError{QStringLiteral("--%1 takes a whole number from %2 to %3%4, not '%5'")
                              .arg(option)
                              .arg(lowest)
                              .arg(highest)
                              .arg(why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why))
                              .arg(text)};
    return value;
}

std::int64_t ParseClockSeconds(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw OptionError{
            QStringLiteral("--clock takes a whole number of seconds, not '%1'").arg(text)};
    return value;
}
