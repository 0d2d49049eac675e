#pragma once

#include "dialogs/spellchecker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Spelling": the interactive check of one memo. Each misspelt word is
// selected in the memo and offered with the dictionary's suggestions; the
// user ignores it (once or everywhere), changes it (once or everywhere) or
// adds it to the user dictionary.
class SpellCheckDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckDialog(SpellChecker &checker, QPlainTextEdit *memo, QWidget *parent = nullptr);

    // Checks the whole memo, from its start; the dialog shows only while a
    // misspelt word is left. "The spelling check is complete." ends a check
    // that was not cancelled.
    static void check(SpellChecker &checker, QPlainTextEdit *memo, QWidget *parent);

    // Goes to the next misspelt word at or after From, making the changes of
    // "Change All" on the way; false when no word is left.
    bool findNext(int from);
    // The misspelt word offered (empty when none).
    QString currentWord() const { return m_word; }
    QLineEdit *changeTo() const { return m_edChange; }
    QListWidget *suggestionList() const { return m_lbSuggestions; }

    // The dialog's commands; each goes on to the next word, and the dialog
    // closes with Accepted when none is left.
    void ignoreWord();
    void ignoreWordEverywhere();
    void changeWord();
    void changeWordEverywhere();
    void addWordToDictionary();

private:
    // Replaces a stretch of the memo and answers where the text after it starts.
    int replace(int start, int length, const QString &text);
    void goOnFrom(int from);

    SpellChecker &m_checker;
    SpellingSession m_session;
    QPlainTextEdit *m_memo;
    TextWord m_current;
    QString m_word;
    QLabel *m_lblWord = nullptr;
    QLineEdit *m_edChange = nullptr;
    QListWidget *m_lbSuggestions = nullptr;
};
