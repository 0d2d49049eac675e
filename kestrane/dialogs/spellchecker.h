#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// A word of a text: its first character and its length.
struct TextWord
{
    int start = -1;
    int length = 0;

    bool isValid() const { return start >= 0; }
    int end() const { return start + length; }
};

// The words of a text a spell check looks at: runs of letters, with
// apostrophes inside them ("don't"); runs that hold a digit are skipped.
QList<TextWord> WordsOf(const QString &text);

// Spelling of notes over a Hunspell dictionary, with the user's own words in
// a user dictionary (one word a line) that "Add" extends.
class SpellChecker
{
public:
    static constexpr int MaxSuggestions = 50;

    // The dictionary's files without their extensions ".aff" and ".dic":
    // "american" in the program folder, else the system's "hunspell/en_US";
    // empty when neither pair of files exists.
    static QString findDictionary();
    // default.udt in the program folder.
    static QString userDictionaryFile();

    // Loads the dictionary and the words of the user dictionary.
    SpellChecker(const QString &dictionary, const QString &userDictionary);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    bool isCorrect(const QString &word) const;
    QStringList suggestions(const QString &word) const;
    // Accepts the word from now on and keeps it in the user dictionary; a
    // failed save is shown and the old file stays whole.
    bool addToUserDictionary(const QString &word);

private:
    std::string encode(const QString &text) const;
    QString decode(const std::string &text) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_encoding;
    QString m_userDictionary;
    QStringList m_userWords;
    bool m_userLoadFailed = false;
};

// One interactive check: the words the user chose to ignore or to change
// everywhere.
class SpellingSession
{
public:
    explicit SpellingSession(const SpellChecker &checker) : m_checker(checker) {}

    // The first misspelt word that starts at or after From and is neither
    // ignored nor to be changed everywhere; invalid when there is none.
    TextWord nextMisspelt(const QString &text, int from) const;
    // The first word at or after From that "Change All" replaces; invalid
    // when there is none.
    TextWord nextToChange(const QString &text, int from) const;
    QString replacementFor(const QString &word) const { return m_changeAll.value(word); }

    void ignoreAll(const QString &word) { m_ignored.insert(word); }
    void changeAll(const QString &word, const QString &replacement)
    {
        m_changeAll.insert(word, replacement);
    }

private:
    const SpellChecker &m_checker;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_changeAll;
};
