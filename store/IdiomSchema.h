#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <optional>

// The layout of the idiom database, shared by the writer that creates it and the store
// that reads it.
//
// Table ChenYu holds the idioms: ChengYu, SPingYin, PingYin, DianGu, ChuChu, LiZi, Diy
// as the program knows them, plus
//   SortKey   the binary pinyin sort key of the row (SortKey.h);
//   SortRank  the row's place in SortKey order (0, 1, …; rows with equal keys in the
//             order they were written). Lists are ordered by it: the same order as
//             SortKey, in 1–3 bytes instead of about 35, which keeps the indexes small.
//   Frequency how common the idiom is (a count from the idiom texts; 0: unknown). Files
//             written before it existed lack the column and read as 0 throughout.
//
// Every open pays for decrypting each page it reads, so each list is answered from a
// small index holding all it reads, never from the table's pages with the long
// enciphered texts:
//   ChenYu_Initials  (SPingYin, SortRank, ChengYu): letter lists. SPingYin is declared
//                    COLLATE NOCASE, so LIKE 'A___' runs as a range on it.
//   ChenYu_Order     (SortRank, ChengYu, SPingYin): keyword and initials searches that
//                    must look at every row, already in list order.
//   ChenYu_Idiom     (ChengYu): the first row of one idiom, for its entry and notes.
//   ChenYuGram       one row per distinct character of an idiom text (Gram "k" + the
//                    character) and of its initials ("i" + the character), ASCII
//                    letters in lower case, in list order. Whatever LIKE '%x%' matches
//                    contains every literal character of x (LIKE ignores the case of
//                    ASCII letters only), so a search restricted to the rows of one such
//                    character selects exactly the rows of the plain query, reading a
//                    few pages instead of the whole index.
namespace quillbox::schema {

inline constexpr char kCreateTables[] = R"(
CREATE TABLE ChenYu (
    ChengYu  TEXT,
    SPingYin TEXT COLLATE NOCASE,
    PingYin  TEXT,
    DianGu   TEXT,
    ChuChu   TEXT,
    LiZi     TEXT,
    Diy      TEXT,
    SortKey  BLOB NOT NULL,
    SortRank INTEGER NOT NULL,
    Frequency INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE ChenYuGram (
    Gram     TEXT NOT NULL,
    SortRank INTEGER NOT NULL,
    ChengYu  TEXT,
    SPingYin TEXT,
    PRIMARY KEY (Gram, SortRank)
) WITHOUT ROWID;
)";

inline constexpr char kCreateIndexes[] = R"(
CREATE INDEX ChenYu_Initials ON ChenYu (SPingYin, SortRank, ChengYu);
CREATE INDEX ChenYu_Order ON ChenYu (SortRank, ChengYu, SPingYin);
CREATE INDEX ChenYu_Idiom ON ChenYu (ChengYu);
ANALYZE;
)";

inline constexpr char kKeywordGram = 'k';
inline constexpr char kInitialsGram = 'i';

// The distinct grams of one text: kind followed by each character.
QSet<QString> gramsOf(char kind, QStringView text);

// The gram that every match of LIKE '%' || pattern || '%' contains: the first character
// of the pattern that is no wildcard. None when the pattern is only wildcards.
std::optional<QString> gramOfPattern(char kind, QStringView pattern);

} // namespace quillbox::schema
