#pragma once

#include <QByteArray>
#include <QStringView>

namespace quillbox {

// The order of the idiom lists: dictionary order of the pinyin, so that 长年累月
// (cháng nián lěi yuè) stands among the other cháng idioms and not where the reading
// zhǎng would put it. A plain byte comparison of two keys compares
//   1. the syllables without tones, one syllable after the other (lower case, ü as v;
//      a syllable sorts before every longer syllable that starts with it),
//   2. then the tones of all syllables (1–4, neutral as 5),
//   3. then the idiom's own characters.
// Pinyin may carry tone marks (cháng) or tone digits (chang2); every character that is
// neither a letter nor a tone separates syllables.
QByteArray pinyinSortKey(QStringView pinyin, QStringView idiom);

} // namespace quillbox
