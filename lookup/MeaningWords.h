#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// How a word of a meaning search may be worded in the explanations. The explanations say
// the same thing in a few set ways ("形容十分害怕", "形容非常恐惧", "极端害怕"): a word is
// matched by its near-synonyms, and a word that starts with a word of degree (非常, 十分 …)
// by any word of degree followed by its rest or a near-synonym of the rest.
namespace quillbox::meaning {

struct WordForms {
    QStringList phrases;          // any of these, as they are
    bool afterDegreeWord = false; // each directly after a word of degree
};

WordForms formsOf(QStringView word);

// The length of the word of degree ending right before position at in text; 0 if none.
qsizetype degreeWordBefore(QStringView text, qsizetype at);

// The words of a query: split at blanks (also the full-width one), duplicates dropped.
QStringList queryWords(QStringView query);

} // namespace quillbox::meaning
