/*
 * Forms the verdict sentence: "hello" with the combo endings gives "you have selected hello that
 * is correct".
 */
#include "Verdict.h"

namespace pelmora::app {

QString verdictText(const QString& word, const VerdictEndings& endings)
{
    const bool right = word == u"hello" || word == u"Hello";
    return QStringLiteral("you have selected ") + word + (right ? endings.right : endings.wrong);
}

} // namespace pelmora::app
