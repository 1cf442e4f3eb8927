#pragma once

#include "core/Errors.h"

#include <QString>

namespace quillbox {

// What a student is told first when the idiom database fails: one plain Chinese sentence
// on what happened to the dictionary file and what to do, chosen by the kind of failure
// (a DataError: the file's data are damaged). The engine's own text follows
// it in the report, for whoever helps the student.
QString plainDatabaseAccount(const DatabaseError& error);

// The same for a file the program could not write, chosen by what kept it from writing.
QString plainFileAccount(FileFailure cause);

// The text of the error report for any error: a database error or a file write error
// leads with its plain account on a line of its own; every other error is its own text.
QString reportedText(const Error& error);

} // namespace quillbox
