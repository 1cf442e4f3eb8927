#pragma once

// The small hand-made idiom database of the tests: tests/fixtures/corpus.json, built by
// the same code as quillbox-databuilder, with the deployment's cipher key and password.
//
// Rows, in list order (pinyin order), with their stored initials:
//   A  哀兵必胜 ABBS   no allusion, source or example (all three empty)
//      爱不释手 ABSS   all three; notes "  我最喜欢的成语。\n第二行\t\n  " (blanks kept)
//      按部就班 abjb   initials in lower case
//      安居乐业 AJLY   allusion and example, no source
//   B  " 百发百中  " BFBZ   idiom text stored with 1 leading and 2 trailing blanks
//      半途而废 BTEF   allusion stored as "ABC": odd length -> "密文错误！"
//   C  才高八斗 CGBD, 沧海一粟 CHYS
//      草木皆兵 CmJb   mixed-case initials; allusion and source, no example
//      缠绵悱恻 CMFC   (chán sorts before cháng)
//      长年累月 CNLY   cháng: among the C idioms, before 长治久安, not under Z
//      长治久安 CZJA
//      车水马龙 CSML   source stored as "ZZ12": not hexadecimal -> ConversionError
//   D  大器晚成 DQWC   twice: notes "第一行的笔记" (first row), "第二行的笔记" (second)
//   H  画蛇添足 HSTZ   pinyin NULL: GetEntry throws DataError; without pinyin it sorts
//                   before every other idiom in the searches
//   J  井底之蛙 JDZW     L  狼吞虎咽 LTHY, 绿草如茵 LCRY (lǜ)
//   S  守株待兔 SZDT   notes stored as the empty text (not NULL)
//   X  胸有成竹 XYCZ     Y  一心一意 YXYY
//   Z  张冠李戴 ZGLD, 掌上明珠 ZSMZ (zhǎng)
// Not in any letter list (initials not four characters), found by the searches:
//   莫须有 MXY (3), 桃李满天下 TLMTX (5), 五十步笑百步 WSBXBB (6),
//   测试'%_ CS' (test data: apostrophe, "%" and "_" in the idiom and "'" in the initials;
//   pinyin cè shì, between 草木皆兵 and 缠绵悱恻 in the searches; allusion only).
// Letters without four-initial idioms: E F G I K M N O P Q R T U V W.
// Every other row's notes are NULL; every other row has allusion, source and example.
// FindByKeyword("") lists all 28 rows (大器晚成 twice), in this order:
//   画蛇添足 哀兵必胜 爱不释手 按部就班 安居乐业 " 百发百中  " 半途而废 才高八斗 沧海一粟 草木皆兵
//   测试'%_ 缠绵悱恻 长年累月 长治久安 车水马龙 大器晚成 大器晚成 井底之蛙
//   狼吞虎咽 绿草如茵 莫须有 守株待兔 桃李满天下 五十步笑百步 胸有成竹 一心一意 张冠李戴
//   掌上明珠

#include "store/ConnectionString.h"
#include "store/FieldCipher.h"
#include "store/IdiomDatabaseWriter.h"

#include <QList>
#include <QString>

namespace quillbox::test {

// Builds <folder>/IdiomDB.dll from the fixture corpus and returns its path. The folder
// must exist; an existing database there is replaced (its notes carried over).
QString buildFixtureDatabase(const QString& folder);

// Builds <folder>/IdiomDB.dll from the given rows, stored exactly as given (encipher
// with fixtureCipher().encipherText for readable enciphered columns); returns its path.
QString buildDatabase(const QString& folder, const QList<StoredIdiomRow>& rows);

// The connection string of the program in that folder (deployment password).
ConnectionString fixtureConnection(const QString& folder);

// The field cipher with the deployment key.
FieldCipher fixtureCipher(FieldCipher::Report report = {});

} // namespace quillbox::test
