/* Opens an idiom database with its raw key (64 hexadecimal digits) and prints how many idioms
 * and notes it holds: run under Wine, it shows that the Windows build of SQLCipher reads the
 * very file the Linux data builder wrote.
 * Usage: open_database <IdiomDB.dll> <raw key> */
#include <sqlite3.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: open_database <database> <raw key>\n");
        return 2;
    }
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) {
        fprintf(stderr, "open: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    char pragmas[200];
    snprintf(pragmas, sizeof pragmas, "PRAGMA key = \"x'%s'\"; PRAGMA cipher_page_size = 4096;",
             argv[2]);
    sqlite3_stmt* count = NULL;
    if (sqlite3_exec(db, pragmas, NULL, NULL, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT count(*), count(Diy) FROM ChenYu", -1, &count, NULL) !=
            SQLITE_OK ||
        sqlite3_step(count) != SQLITE_ROW) {
        fprintf(stderr, "read: %s (%d)\n", sqlite3_errmsg(db), sqlite3_errcode(db));
        return 1;
    }
    printf("%d idioms, %d notes\n", sqlite3_column_int(count, 0), sqlite3_column_int(count, 1));
    sqlite3_finalize(count);
    sqlite3_close(db);
    return 0;
}
