#pragma once

#include <QByteArray>
#include <QStringView>

namespace quillbox {

// The order of the idiom lists: dictionary order, character by character, so that all
// 哀 idioms stand together before the 爱 idioms, and 长年累月 (cháng nián lěi yuè)
// stands among the cháng idioms and not where the reading zhǎng would put it. A plain
// byte comparison of two keys compares, for the first character of each idiom,
//   1. its syllable without tone (lower case, ü as v; a syllable sorts before every
//      longer syllable that starts with it),
//   2. then its tone (1–4, neutral as 5),
//   3. then the character itself,
// and then the second character in the same way, and so on; an idiom that is the start
// of another comes first. Syllables pair with the idiom's letters in order, punctuation
// of the idiom left out. Pinyin may carry tone marks (cháng) or tone digits (chang2);
// every character that is neither a letter nor a tone separates syllables.
QByteArray pinyinSortKey(QStringView pinyin, QStringView idiom);

} // namespace quillbox
