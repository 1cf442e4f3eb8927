#pragma once

#include <QString>

namespace quillbox {

// One row of table ChenYu as the store hands it out: every value as stored (no
// trimming), notes empty when NULL, the three enciphered texts not yet deciphered.
// Outside store/ the fields go by their roles; the columns they come from are noted here.
struct IdiomRecord {
    QString idiom;       // ChengYu
    QString initials;    // SPingYin, the pinyin initials
    QString reading;     // PingYin, the pinyin with tone marks
    QString explanation; // DianGu, shown under 典故; enciphered
    QString source;      // ChuChu, enciphered
    QString example;     // LiZi, enciphered
    QString notes;       // Diy, the user's notes

    friend bool operator==(const IdiomRecord&, const IdiomRecord&) = default;
};

} // namespace quillbox
