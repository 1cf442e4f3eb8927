#include "core/DatabaseFailures.h"

#include <cstddef>

namespace quillbox {
namespace {

// A plain sentence for each kind of failure, looked up by the failure's key.
template <typename Key> struct Account {
    Key key;
    const char16_t* text;
};

template <typename Key, std::size_t N>
QString accountFor(const Account<Key> (&accounts)[N], Key key, const char16_t* otherwise) {
    for (const Account<Key>& account : accounts)
        if (account.key == key)
            return QString::fromUtf16(account.text);
    return QString::fromUtf16(otherwise);
}

// By the kind of failure; each sentence names the file as the student finds it beside
// the program.
constexpr Account<DatabaseFailure> kAccounts[] = {
    {DatabaseFailure::CannotOpen,
     u"打不开成语词典文件 IdiomDB.dll：它不在程序所在的文件夹里，或者不能读写。"
     u"请把词典文件放回程序旁边，并确认可以读写它。"},
    {DatabaseFailure::NotADatabase,
     u"成语词典文件 IdiomDB.dll 已损坏，或者不是本程序的词典。请换上一份完好的词典文件。"},
    {DatabaseFailure::Corrupt, u"成语词典文件 IdiomDB.dll 已损坏。请换上一份完好的词典文件。"},
    {DatabaseFailure::ReadOnly, u"成语词典文件 IdiomDB.dll 是只读的，写不进去。请去掉它的只读属性，"
                                u"或者把程序文件夹放到可以写入的地方。"},
    {DatabaseFailure::NoPermission,
     u"没有读写成语词典文件 IdiomDB.dll 的权限。请让管理员放开这个文件的权限。"},
    {DatabaseFailure::Busy,
     u"成语词典文件 IdiomDB.dll 正被别的程序使用。请关掉那个程序，再试一次。"},
    {DatabaseFailure::DiskFull,
     u"磁盘满了，成语词典文件 IdiomDB.dll 写不进去。请腾出一些磁盘空间，再试一次。"},
    {DatabaseFailure::DiskError,
     u"读写成语词典文件 IdiomDB.dll 时磁盘出了错。请检查磁盘，再试一次。"},
    {DatabaseFailure::OutOfMemory, u"内存不够，词典没能完成这次操作。请关掉一些程序，再试一次。"},
};

constexpr char16_t kDamagedData[] =
    u"成语词典文件 IdiomDB.dll 里的数据不完整，可能已损坏。请换上一份完好的词典文件。";
constexpr char16_t kOtherFailure[] =
    u"成语词典出了错，这次操作没有完成。请把下面的说明告诉帮你维护电脑的人。";

// By what kept a file (the settings file, an exported entry, the login entry) from being
// written; the text after it names the file.
constexpr Account<FileFailure> kFileAccounts[] = {
    {FileFailure::FolderMissing,
     u"文件没能写进去：要放它的文件夹不存在。请换一个存在的文件夹，再试一次。"},
    {FileFailure::NoPermission, u"文件没能写进去：没有写这个文件或它所在文件夹的权限。"
                                u"请让管理员放开权限，或者换一个可以写入的地方。"},
    {FileFailure::ReadOnlyMedium,
     u"文件没能写进去：它所在的磁盘是只读的（例如光盘或只读的共享文件夹）。"
     u"请把程序文件夹复制到可以写入的地方再用。"},
    {FileFailure::DiskFull, u"文件没能写进去：磁盘满了。请腾出一些磁盘空间，再试一次。"},
};

constexpr char16_t kOtherFileFailure[] = u"文件没能写进去。请把下面的说明告诉帮你维护电脑的人。";

} // namespace

QString plainDatabaseAccount(const DatabaseError& error) {
    if (dynamic_cast<const DataError*>(&error))
        return QString::fromUtf16(kDamagedData);
    return accountFor(kAccounts, error.kind(), kOtherFailure);
}

QString plainFileAccount(FileFailure cause) {
    return accountFor(kFileAccounts, cause, kOtherFileFailure);
}

QString reportedText(const Error& error) {
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return plainDatabaseAccount(*database) + u'\n' + error.text();
    if (const auto* file = dynamic_cast<const FileWriteError*>(&error))
        return plainFileAccount(file->cause()) + u'\n' + error.text();
    return error.text();
}

} // namespace quillbox
