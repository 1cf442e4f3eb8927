/*
 * Builds test databases at the path that fixtureConnection gives for a folder, either from the
 * fixture corpus through the program's own builder or from rows stored exactly as given. It also
 * hands out the connection and field cipher made with the deployment's password and key. This way
 * every database built here can be opened by the store, and its enciphered columns can be read
 * back.
 */
#include "tests/support/FixtureDatabase.h"

#include "core/Deployment.h"
#include "store/IdiomCorpus.h"
#include "tests/support/TestPaths.h"

namespace quillbox::test {

QString buildFixtureDatabase(const QString& folder) {
    const QString path = fixtureConnection(folder).databasePath;
    buildIdiomDatabase(sourcePath(QStringLiteral("tests/fixtures/corpus.json")), path,
                       deployment::cipherKey(), deployment::databasePassword());
    return path;
}

QString buildDatabase(const QString& folder, const QList<StoredIdiomRow>& rows) {
    const QString path = fixtureConnection(folder).databasePath;
    writeIdiomDatabase(path, deployment::databasePassword(), rows);
    return path;
}

ConnectionString fixtureConnection(const QString& folder) {
    return ConnectionString::forProgramFolder(folder, deployment::databasePassword());
}

FieldCipher fixtureCipher(FieldCipher::Report report) {
    return FieldCipher(deployment::cipherKey(), std::move(report));
}

} // namespace quillbox::test
