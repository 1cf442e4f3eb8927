#include "core/Errors.h"
#include "core/Gb18030.h"
#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace quillbox;

namespace {

// "一箭双雕" and "守株待兔" as GB18030 bytes, written out so that the test does not rely on
// the converter it checks.
const QByteArray yiJianShuangDiao("\xD2\xBB\xBC\xFD\xCB\xAB\xB5\xF1");
const QString yiJianShuangDiaoText = QStringLiteral("一箭双雕");

// A temporary folder holding the settings file.
class Folder {
public:
    Folder() { QVERIFY(dir_.isValid()); }

    QString path() const { return dir_.path(); }
    QString ini() const { return dir_.filePath(settingsFileName()); }

    void put(const QByteArray& bytes) const {
        QFile file(ini());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QByteArray bytes() const {
        QFile file(ini());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<no file>");
        return file.readAll();
    }

private:
    QTemporaryDir dir_;
};

// Lowers the largest file this process may write, so that a write fails half-way, as on a
// full disk; root is held to this limit like everyone else.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = std::min(bytes, old_.rlim_max);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

class CurrentFolder {
public:
    explicit CurrentFolder(const QString& path) : old_(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~CurrentFolder() { QDir::setCurrent(old_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString old_;
};

QString writeErrorText(const QString& absolutePath) {
    return QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(absolutePath);
}

} // namespace

class SettingsFileTests : public QObject {
    Q_OBJECT
private slots:
    void readString_data();
    void readString();
    void readStringCutsLongValue_data();
    void readStringCutsLongValue();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void missingOrUnreadableFileGivesDefaults();
    void writeString_data();
    void writeString();
    void writeIntegerAndBool_data();
    void writeIntegerAndBool();
    void firstRunThenClose();
    void nothingIsCached();
    void sameValueWritesNothing();
    void refusedWrite_data();
    void refusedWrite();
    void failedWriteLeavesFileIntact_data();
    void failedWriteLeavesFileIntact();
    void lineBreakInValueStartsNoLine();
};

void SettingsFileTests::readString_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QString none = QStringLiteral("<default>");
    QTest::newRow("found") << QByteArray("[Setup]\r\nSkin=3\r\n") << "Setup"
                           << "Skin"
                           << "3";
    QTest::newRow("names in file in other case") << QByteArray("[setup]\r\nSKIN=3\r\n") << "Setup"
                                                 << "Skin"
                                                 << "3";
    QTest::newRow("names asked in other case") << QByteArray("[Setup]\r\nSkin=3\r\n") << "SETUP"
                                               << "skin"
                                               << "3";
    QTest::newRow("blanks around names and value")
        << QByteArray("  [ Setup ]\t\r\n \t Skin \t=  3 4 \t\r\n") << "Setup"
        << "Skin"
        << "3 4";
    QTest::newRow("LF line ends") << QByteArray("[Setup]\nTrayIcon=0\nSkin=3\n") << "Setup"
                                  << "Skin"
                                  << "3";
    QTest::newRow("last line without line end") << QByteArray("[Setup]\r\nSkin=3") << "Setup"
                                                << "Skin"
                                                << "3";
    QTest::newRow("empty value is no default") << QByteArray("[Setup]\r\nSkin=\r\n") << "Setup"
                                               << "Skin"
                                               << "";
    QTest::newRow("equals sign in value") << QByteArray("[S_List]\r\nItem1=a=b\r\n") << "S_List"
                                          << "Item1"
                                          << "a=b";
    QTest::newRow("double quotes around value")
        << QByteArray("[S_List]\r\nItem1= \" ab \" \r\n") << "S_List"
        << "Item1"
        << " ab ";
    QTest::newRow("single quotes around value")
        << QByteArray("[S_List]\r\nItem1='ab'\r\n") << "S_List"
        << "Item1"
        << "ab";
    QTest::newRow("quotes that do not match")
        << QByteArray("[S_List]\r\nItem1=\"ab'\r\n") << "S_List"
        << "Item1"
        << "\"ab'";
    QTest::newRow("one quotation mark") << QByteArray("[S_List]\r\nItem1=\"\r\n") << "S_List"
                                        << "Item1"
                                        << "\"";
    QTest::newRow("chinese value")
        << QByteArray("[KeyWord_List]\r\nItem1=" + yiJianShuangDiao + "\r\n") << "KeyWord_List"
        << "Item1" << yiJianShuangDiaoText;
    QTest::newRow("first key wins") << QByteArray("[Setup]\r\nSkin=1\r\nskin=2\r\n") << "Setup"
                                    << "Skin"
                                    << "1";
    QTest::newRow("first section wins")
        << QByteArray("[Setup]\r\nSkin=1\r\n[SETUP]\r\nSkin=2\r\n") << "Setup"
        << "Skin"
        << "1";
    QTest::newRow("comment skipped") << QByteArray("[Setup]\r\n;Skin=1\r\nSkin=2\r\n") << "Setup"
                                     << "Skin"
                                     << "2";
    QTest::newRow("only a comment") << QByteArray("[Setup]\r\n  ;Skin=1\r\n") << "Setup"
                                    << "Skin" << none;
    QTest::newRow("missing key") << QByteArray("[Setup]\r\nSkin=3\r\n") << "Setup"
                                 << "Min" << none;
    QTest::newRow("missing section") << QByteArray("[Setup]\r\nSkin=3\r\n") << "Option"
                                     << "Skin" << none;
    QTest::newRow("key of another section")
        << QByteArray("[Setup]\r\nMin=0\r\n[Option]\r\nSkin=3\r\n") << "Setup"
        << "Skin" << none;
    QTest::newRow("key before any section")
        << QByteArray("Skin=3\r\n[Setup]\r\nMin=0\r\n") << "Setup"
        << "Skin" << none;
    QTest::newRow("key without equals sign") << QByteArray("[Setup]\r\nSkin\r\n") << "Setup"
                                             << "Skin" << none;
    QTest::newRow("empty file") << QByteArray() << "Setup"
                                << "Skin" << none;
}

void SettingsFileTests::readString() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    Folder folder;
    folder.put(file);
    QCOMPARE(SettingsFile(folder.ini()).ReadString(section, key, QStringLiteral("<default>")),
             expected);
}

void SettingsFileTests::readStringCutsLongValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const QString yi = QStringLiteral("一");
    QTest::newRow("2,047 bytes kept") << QString(2047, u'a') << QString(2047, u'a');
    QTest::newRow("2,048 bytes cut") << QString(2048, u'a') << QString(2047, u'a');
    QTest::newRow("chinese ending at the limit")
        << QStringLiteral("a") + yi.repeated(1100) << QStringLiteral("a") + yi.repeated(1023);
    QTest::newRow("chinese character not split") << yi.repeated(1100) << yi.repeated(1023);
    QTest::newRow("four-byte character not split")
        << QString(2045, u'a') + QStringLiteral("\U00020000b") << QString(2045, u'a');
}

void SettingsFileTests::readStringCutsLongValue() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    Folder folder;
    folder.put("[KeyWord_List]\r\nItem1=" + gb18030::encode(value) + "\r\n");
    QCOMPARE(SettingsFile(folder.ini()).ReadString("KeyWord_List", "Item1", QString()), expected);
}

void SettingsFileTests::readInteger_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("expected");
    const int none = 42;
    QTest::newRow("decimal") << QByteArray("Skin=7") << 7;
    QTest::newRow("negative") << QByteArray("Skin=-1") << -1;
    QTest::newRow("plus sign") << QByteArray("Skin=+5") << 5;
    QTest::newRow("leading zeros") << QByteArray("Skin=007") << 7;
    QTest::newRow("blanks around") << QByteArray("Skin=  12\t") << 12;
    QTest::newRow("hex 0x3") << QByteArray("Skin=0x3") << 3;
    QTest::newRow("hex 0X1f") << QByteArray("Skin=0X1f") << 31;
    QTest::newRow("largest") << QByteArray("Skin=2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("Skin=-2147483648") << INT_MIN;
    QTest::newRow("largest hex") << QByteArray("Skin=0x7FFFFFFF") << INT_MAX;
    QTest::newRow("too large") << QByteArray("Skin=2147483648") << none;
    QTest::newRow("too small") << QByteArray("Skin=-2147483649") << none;
    QTest::newRow("far too large") << QByteArray("Skin=99999999999999999999") << none;
    QTest::newRow("hex too large") << QByteArray("Skin=0x100000000") << none;
    QTest::newRow("word") << QByteArray("Skin=abc") << none;
    QTest::newRow("empty") << QByteArray("Skin=") << none;
    QTest::newRow("missing") << QByteArray("Min=7") << none;
    QTest::newRow("digits then letters") << QByteArray("Skin=12abc") << none;
    QTest::newRow("blank inside") << QByteArray("Skin=1 2") << none;
    QTest::newRow("sign only") << QByteArray("Skin=-") << none;
    QTest::newRow("0x alone") << QByteArray("Skin=0x") << none;
    QTest::newRow("not a hex digit") << QByteArray("Skin=0xg") << none;
    QTest::newRow("sign before 0x") << QByteArray("Skin=-0x3") << none;
    QTest::newRow("sign after 0x") << QByteArray("Skin=0x-3") << none;
    QTest::newRow("full-width digit") << QByteArray("Skin=\xA3\xB3") << none;
}

void SettingsFileTests::readInteger() {
    QFETCH(QByteArray, line);
    QFETCH(int, expected);
    Folder folder;
    folder.put("[Setup]\r\n" + line + "\r\n");
    QCOMPARE(SettingsFile(folder.ini()).ReadInteger("Setup", "Skin", 42), expected);
}

void SettingsFileTests::readBool_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("word true, default true") << QByteArray("Min=true") << true << true;
    QTest::newRow("word true, default false") << QByteArray("Min=true") << false << false;
    QTest::newRow("word false, default true") << QByteArray("Min=false") << true << true;
    QTest::newRow("0 is false") << QByteArray("Min=0") << true << false;
    QTest::newRow("1 is true") << QByteArray("Min=1") << false << true;
    QTest::newRow("2 is true") << QByteArray("Min=2") << false << true;
    QTest::newRow("-1 is true") << QByteArray("Min=-1") << false << true;
    QTest::newRow("0x0 is false") << QByteArray("Min=0x0") << true << false;
    QTest::newRow("empty, default true") << QByteArray("Min=") << true << true;
    QTest::newRow("missing, default true") << QByteArray("Skin=0") << true << true;
    QTest::newRow("missing, default false") << QByteArray("Skin=1") << false << false;
}

void SettingsFileTests::readBool() {
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    Folder folder;
    folder.put("[Setup]\r\n" + line + "\r\n");
    QCOMPARE(SettingsFile(folder.ini()).ReadBool("Setup", "Min", defaultValue), expected);
}

void SettingsFileTests::missingOrUnreadableFileGivesDefaults() {
    Folder folder;
    QVERIFY(QDir(folder.path()).mkdir(settingsFileName()));
    const QStringList paths = {folder.path() + "/missing/" + settingsFileName(),
                               folder.path() + "/" + settingsFileName()};
    for (const QString& path : paths) {
        const SettingsFile settings(path);
        QCOMPARE(settings.ReadInteger("Setup", "Skin", 0), 0);
        QCOMPARE(settings.ReadBool("Setup", "TrayIcon", true), true);
        QCOMPARE(settings.ReadBool("Option", "RunStart", false), false);
        QCOMPARE(settings.ReadString("KeyWord_List", "Item1", QString()), QString());
    }
}

void SettingsFileTests::writeString_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("file created") << false << QByteArray() << "Setup"
                                  << "Skin"
                                  << "0" << QByteArray("[Setup]\r\nSkin=0\r\n");
    QTest::newRow("empty file") << true << QByteArray() << "Setup"
                                << "Skin"
                                << "0" << QByteArray("[Setup]\r\nSkin=0\r\n");
    QTest::newRow("replaced in place, other lines kept byte for byte")
        << true
        << QByteArray("; Quillbox\r\n[Setup]\r\nTrayIcon=1\r\n  sKin = 3 \r\nMin=0\n\r\n"
                      "[Option]\r\nRunStart=1")
        << "Setup"
        << "Skin"
        << "0"
        << QByteArray("; Quillbox\r\n[Setup]\r\nTrayIcon=1\r\nsKin=0\r\nMin=0\n\r\n"
                      "[Option]\r\nRunStart=1");
    QTest::newRow("names in other case") << true << QByteArray("[SETUP]\r\nSKIN=3\r\n") << "Setup"
                                         << "Skin"
                                         << "0" << QByteArray("[SETUP]\r\nSKIN=0\r\n");
    QTest::newRow("first of two keys replaced")
        << true << QByteArray("[Setup]\r\nSkin=1\r\nSkin=2\r\n") << "Setup"
        << "Skin"
        << "0" << QByteArray("[Setup]\r\nSkin=0\r\nSkin=2\r\n");
    QTest::newRow("commented key left alone")
        << true << QByteArray("[Setup]\r\n;Skin=3\r\n") << "Setup"
        << "Skin"
        << "0" << QByteArray("[Setup]\r\n;Skin=3\r\nSkin=0\r\n");
    QTest::newRow("key appended before the next section")
        << true << QByteArray("[Setup]\r\nSkin=0\r\n\r\n[Option]\r\nRunStart=1\r\n") << "Setup"
        << "Min"
        << "1" << QByteArray("[Setup]\r\nSkin=0\r\nMin=1\r\n\r\n[Option]\r\nRunStart=1\r\n");
    QTest::newRow("key appended after a closing comment")
        << true << QByteArray("[Setup]\r\nSkin=0\r\n;end\r\n\r\n\r\n[Option]\r\n") << "Setup"
        << "Min"
        << "1" << QByteArray("[Setup]\r\nSkin=0\r\n;end\r\nMin=1\r\n\r\n\r\n[Option]\r\n");
    QTest::newRow("key appended to an empty section")
        << true << QByteArray("[Setup]\r\n[Option]\r\nRunStart=1\r\n") << "Setup"
        << "Min"
        << "1" << QByteArray("[Setup]\r\nMin=1\r\n[Option]\r\nRunStart=1\r\n");
    QTest::newRow("key appended after a last line without line end")
        << true << QByteArray("[Setup]\r\nSkin=0") << "Setup"
        << "Min"
        << "1" << QByteArray("[Setup]\r\nSkin=0\r\nMin=1\r\n");
    QTest::newRow("section appended")
        << true << QByteArray("[Setup]\r\nSkin=0\r\n") << "Option"
        << "RunStart"
        << "1" << QByteArray("[Setup]\r\nSkin=0\r\n\r\n[Option]\r\nRunStart=1\r\n");
    QTest::newRow("section appended after an empty line")
        << true << QByteArray("[Setup]\r\nSkin=0\r\n\r\n") << "Option"
        << "RunStart"
        << "1" << QByteArray("[Setup]\r\nSkin=0\r\n\r\n[Option]\r\nRunStart=1\r\n");
    QTest::newRow("section appended after a last line without line end")
        << true << QByteArray("[Setup]\r\nSkin=0") << "Option"
        << "RunStart"
        << "1" << QByteArray("[Setup]\r\nSkin=0\r\n\r\n[Option]\r\nRunStart=1\r\n");
    QTest::newRow("same key in another section untouched")
        << true << QByteArray("[Setup]\r\nRunStart=0\r\n") << "Option"
        << "RunStart"
        << "1" << QByteArray("[Setup]\r\nRunStart=0\r\n\r\n[Option]\r\nRunStart=1\r\n");
    QTest::newRow("empty value keeps the key")
        << true << QByteArray("[KeyWord_List]\r\nItem1=" + yiJianShuangDiao + "\r\n")
        << "KeyWord_List"
        << "Item1"
        << "" << QByteArray("[KeyWord_List]\r\nItem1=\r\n");
    QTest::newRow("chinese written as GB18030")
        << false << QByteArray() << "KeyWord_List"
        << "Item1" << yiJianShuangDiaoText
        << QByteArray("[KeyWord_List]\r\nItem1=" + yiJianShuangDiao + "\r\n");
    QTest::newRow("text beyond GBK written as GB18030")
        << false << QByteArray() << "S_List"
        << "Item1" << QStringLiteral("a€\U00020000")
        << QByteArray("[S_List]\r\nItem1=a\xA2\xE3\x95\x32\x82\x36\r\n");
    QTest::newRow("undecodable bytes of other lines kept")
        << true << QByteArray("[S_List]\r\nItem1=\xFF\x80\xFE\r\nItem2=x\r\n") << "S_List"
        << "Item2"
        << "y" << QByteArray("[S_List]\r\nItem1=\xFF\x80\xFE\r\nItem2=y\r\n");
}

void SettingsFileTests::writeString() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    Folder folder;
    if (exists)
        folder.put(before);
    const SettingsFile settings(folder.ini());
    settings.WriteString(section, key, value);
    QCOMPARE(folder.bytes(), after);
    QCOMPARE(settings.ReadString(section, key, QStringLiteral("<default>")), value);
}

void SettingsFileTests::writeIntegerAndBool_data() {
    QTest::addColumn<bool>("isBool");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("integer") << false << 4 << QByteArray("Skin=4");
    QTest::newRow("zero") << false << 0 << QByteArray("Skin=0");
    QTest::newRow("negative") << false << -1 << QByteArray("Skin=-1");
    QTest::newRow("smallest") << false << INT_MIN << QByteArray("Skin=-2147483648");
    QTest::newRow("true") << true << 1 << QByteArray("Skin=1");
    QTest::newRow("false") << true << 0 << QByteArray("Skin=0");
}

void SettingsFileTests::writeIntegerAndBool() {
    QFETCH(bool, isBool);
    QFETCH(int, value);
    QFETCH(QByteArray, line);
    Folder folder;
    folder.put("[Setup]\r\nSkin=9\r\n");
    const SettingsFile settings(folder.ini());
    if (isBool) {
        settings.WriteBool("Setup", "Skin", value != 0);
        QCOMPARE(settings.ReadBool("Setup", "Skin", value == 0), value != 0);
    } else {
        settings.WriteInteger("Setup", "Skin", value);
        QCOMPARE(settings.ReadInteger("Setup", "Skin", 42), value);
    }
    QCOMPARE(folder.bytes(), "[Setup]\r\n" + line + "\r\n");
}

// The writes of a first start (skin restore) and of closing the main window (both
// histories cleared, then filled), as one file.
void SettingsFileTests::firstRunThenClose() {
    Folder folder;
    SettingsFile(folder.ini()).WriteInteger("Setup", "Skin", 0);
    const QStringList keywords = {yiJianShuangDiaoText, QStringLiteral("守株待兔")};
    const QStringList initials = {QStringLiteral("yjsd")};
    const auto save = [&](const QString& section, const QStringList& items) {
        const SettingsFile settings(folder.ini());
        for (int i = 1; i <= 10; ++i)
            settings.WriteString(section, QStringLiteral("Item%1").arg(i), QString());
        for (int i = 0; i < items.size(); ++i)
            settings.WriteString(section, QStringLiteral("Item%1").arg(i + 1), items[i]);
    };
    save("KeyWord_List", keywords);
    save("S_List", initials);

    QByteArray expected = "[Setup]\r\nSkin=0\r\n\r\n[KeyWord_List]\r\nItem1=" + yiJianShuangDiao +
                          "\r\nItem2=\xCA\xD8\xD6\xEA\xB4\xFD\xCD\xC3\r\n";
    for (int i = 3; i <= 10; ++i)
        expected += "Item" + QByteArray::number(i) + "=\r\n";
    expected += "\r\n[S_List]\r\nItem1=yjsd\r\n";
    for (int i = 2; i <= 10; ++i)
        expected += "Item" + QByteArray::number(i) + "=\r\n";
    QCOMPARE(folder.bytes(), expected);

    const SettingsFile reread(folder.ini());
    QCOMPARE(reread.ReadInteger("Setup", "Skin", 7), 0);
    for (int i = 0; i < 10; ++i) {
        const QString key = QStringLiteral("Item%1").arg(i + 1);
        QCOMPARE(reread.ReadString("KeyWord_List", key, "-"), keywords.value(i));
        QCOMPARE(reread.ReadString("S_List", key, "-"), initials.value(i));
    }
}

void SettingsFileTests::nothingIsCached() {
    Folder folder;
    const SettingsFile first(folder.ini());
    const SettingsFile second(folder.ini());
    QCOMPARE(first.ReadBool("Setup", "Min", true), true);
    second.WriteBool("Setup", "Min", false);
    QCOMPARE(first.ReadBool("Setup", "Min", true), false);
    folder.put("[Setup]\r\nMin=2\r\n");
    QCOMPARE(first.ReadBool("Setup", "Min", false), true);
    QVERIFY(QFile::remove(folder.ini()));
    QCOMPARE(first.ReadBool("Setup", "Min", false), false);
    first.WriteInteger("Setup", "Skin", 3);
    QCOMPARE(folder.bytes(), QByteArray("[Setup]\r\nSkin=3\r\n"));
}

// The file stays the one it was (no new file renamed over it) while nothing changes.
void SettingsFileTests::sameValueWritesNothing() {
    Folder folder;
    folder.put("[Setup]\r\nSkin=3\r\nMin=1\r\n");
    const auto identity = [&] {
        struct stat status {};
        return stat(QFile::encodeName(folder.ini()).constData(), &status) == 0 ? status.st_ino
                                                                               : ino_t(0);
    };
    const ino_t before = identity();
    QVERIFY(before != 0);
    const SettingsFile settings(folder.ini());
    settings.WriteInteger("Setup", "Skin", 3);
    settings.WriteBool("Setup", "Min", true);
    settings.WriteString(" Setup ", "Skin", "3");
    QCOMPARE(identity(), before);
    QCOMPARE(folder.bytes(), QByteArray("[Setup]\r\nSkin=3\r\nMin=1\r\n"));

    settings.WriteInteger("Setup", "Skin", 2);
    QCOMPARE(folder.bytes(), QByteArray("[Setup]\r\nSkin=2\r\nMin=1\r\n"));
    QVERIFY(identity() != before);
}

void SettingsFileTests::refusedWrite_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("folder missing") << "missing";
    QTest::newRow("folder is a file") << "folder-is-file";
    QTest::newRow("file is a folder") << "file-is-folder";
    QTest::newRow("relative path reported in full") << "relative";
}

// Root may write any file, so the refusals used here do not depend on permissions.
void SettingsFileTests::refusedWrite() {
    QFETCH(QString, setup);
    Folder folder;
    // The full path as the system gives it for the current folder.
    const QString blocker = QFileInfo(folder.path()).canonicalFilePath() + "/blocker";
    const QString absolute = blocker + "/" + settingsFileName();
    QString path = absolute;
    if (setup == "folder-is-file") {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Setup]\r\nSkin=3\r\n");
    } else if (setup == "file-is-folder") {
        QVERIFY(QDir(folder.path()).mkpath("blocker/" + settingsFileName() + "/inside"));
    } else if (setup == "relative") {
        path = "blocker/" + settingsFileName();
    }
    const CurrentFolder current(folder.path());

    const SettingsFile settings(path);
    const std::function<void()> writes[] = {
        [&] { settings.WriteString("Setup", "Skin", "1"); },
        [&] { settings.WriteInteger("Setup", "Skin", 1); },
        [&] { settings.WriteBool("Option", "RunStart", true); },
    };
    for (const auto& write : writes) {
        try {
            write();
            QFAIL("the write was not refused");
        } catch (const SettingsWriteError& error) {
            QCOMPARE(error.text(), writeErrorText(absolute));
        }
    }

    if (setup == "folder-is-file") {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Setup]\r\nSkin=3\r\n"));
    } else if (setup == "file-is-folder") {
        QCOMPARE(QDir(blocker + "/" + settingsFileName())
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"inside"});
    } else {
        QVERIFY(!QFileInfo::exists(blocker));
    }
}

// A write that fails half-way (here: past the largest file the process may write, as on a
// full disk) leaves the file as it was, and no scrap beside it.
void SettingsFileTests::failedWriteLeavesFileIntact_data() {
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<qsizetype>("valueLength");
    QTest::newRow("a value larger than any buffer") << qsizetype(1 << 20) << qsizetype(2 << 20);
    // A small file goes to disk only when it is committed: the refusal comes there.
    QTest::newRow("a small value refused at the commit") << qsizetype(64) << qsizetype(200);
}

void SettingsFileTests::failedWriteLeavesFileIntact() {
    QFETCH(qsizetype, limit);
    QFETCH(qsizetype, valueLength);
    Folder folder;
    const QByteArray before = "[Setup]\r\nSkin=3\r\n\r\n[KeyWord_List]\r\nItem1=x\r\n";
    folder.put(before);
    const SettingsFile settings(folder.ini());
    {
        const FileSizeLimit limitFileSize(limit);
        QVERIFY(limitFileSize.active());
        try {
            settings.WriteString("KeyWord_List", "Item1", QString(valueLength, u'a'));
            QFAIL("the write did not fail");
        } catch (const SettingsWriteError& error) {
            QCOMPARE(error.text(), writeErrorText(folder.ini()));
        }
    }
    QCOMPARE(folder.bytes(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{settingsFileName()});
    settings.WriteString("KeyWord_List", "Item1", "y");
    QCOMPARE(settings.ReadString("KeyWord_List", "Item1", QString()), QStringLiteral("y"));
}

void SettingsFileTests::lineBreakInValueStartsNoLine() {
    // Found by fuzzing: a history entry holding a line break wrote a key of its own.
    Folder folder;
    folder.put("[Setup]\r\nSkin=3\r\n\r\n[KeyWord_List]\r\nItem1=x\r\n");
    const SettingsFile settings(folder.ini());
    settings.WriteString("KeyWord_List", "Item1", "a\r\n[Setup]\r\nSkin=0\nTrayIcon=0\r");
    QCOMPARE(settings.ReadInteger("Setup", "Skin", -1), 3);
    QCOMPARE(settings.ReadString("KeyWord_List", "Skin", "<none>"), QStringLiteral("<none>"));
    QCOMPARE(settings.ReadString("KeyWord_List", "TrayIcon", "<none>"), QStringLiteral("<none>"));
    QCOMPARE(settings.ReadString("KeyWord_List", "Item1", QString()),
             QStringLiteral("a  [Setup]  Skin=0 TrayIcon=0"));
}

QTEST_GUILESS_MAIN(SettingsFileTests)
#include "SettingsFileTests.moc"
