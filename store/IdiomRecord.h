#pragma once

#include <QString>

namespace quillbox {

// One row of table ChenYu as the store hands it out: every column as stored (no
// trimming), Diy empty when NULL, the three enciphered columns not yet deciphered.
struct IdiomRecord {
    QString ChengYu;
    QString SPingYin;
    QString PingYin;
    QString DianGu;
    QString ChuChu;
    QString LiZi;
    QString Diy;

    friend bool operator==(const IdiomRecord&, const IdiomRecord&) = default;
};

} // namespace quillbox
