#pragma once

#include <QString>
#include <cstdint>

// What a tool's command line got wrong, as the one line the tool prints.
struct OptionError {
    QString Text;
};

// text as a whole number from lowest to highest, the value of --option; why, when given, says
// where the highest comes from. Throws OptionError for anything else.
long long ParseWholeNumber(const QString &option, const QString &text, long long lowest,
                           long long highest, const QString &why = {});

// --clock's value: any whole number of seconds that fits in 64 bits. Throws OptionError.
std::int64_t ParseClockSeconds(const QString &text);
