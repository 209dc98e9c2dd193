#include "StartingEntries.h"

#include "EntryOrder.h"

#include <algorithm>

namespace pelmora::app {

namespace {

// Welsh and Albanian take "ll" as a letter after "l", as Spanish does in its
// traditional order (Wine's collation for Spain), and Hawaiian puts the
// vowels before the consonants: each places "helo" before "hello".
bool alphabetReordersThem(QLocale::Language language)
{
    return language == QLocale::Welsh || language == QLocale::Albanian ||
           language == QLocale::Spanish || language == QLocale::Hawaiian;
}

} // namespace

QStringList startingEntries(const std::array<const char*, 3>& words, const QLocale& locale)
{
    QStringList entries;
    for (const char* word : words)
        entries.append(QString::fromUtf8(word));
    if (alphabetReordersThem(locale.language())) {
        const platform::EntryOrder order(locale);
        std::stable_sort(entries.begin(), entries.end(),
                         [&order](const QString& a, const QString& b) { return order.less(a, b); });
    }
    return entries;
}

} // namespace pelmora::app
