#include "dialogs/spelldialog.h"

#include "base/messages.h"
#include "desktop/appearance.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

// The session and the dialog share one checker: the dialog adds words to it, and the session's
// next search already accepts them.
SpellCheckDialog::SpellCheckDialog(SpellChecker &checker, QPlainTextEdit *memo, QWidget *parent)
    : QDialog(parent), m_checker(checker), m_session(checker), m_memo(memo)
{
    setObjectName(QStringLiteral("frmSpellCheck"));
    setWindowTitle(QStringLiteral("Spelling"));

    m_lblWord = new QLabel;
    m_lblWord->setObjectName(QStringLiteral("lblWord"));
    m_lblWord->setTextFormat(Qt::PlainText);
    m_edChange = new QLineEdit;
    m_edChange->setObjectName(QStringLiteral("edChange"));
    m_lbSuggestions = new QListWidget;
    m_lbSuggestions->setObjectName(QStringLiteral("lbSuggestions"));
    auto *lblChange = new QLabel(QStringLiteral("C&hange to:"));
    lblChange->setBuddy(m_edChange);
    auto *lblSuggestions = new QLabel(QStringLiteral("&Suggestions:"));
    lblSuggestions->setBuddy(m_lbSuggestions);

    QPushButton *btIgnore = DialogButton(QStringLiteral("&Ignore"), QStringLiteral("btIgnore"));
    QPushButton *btIgnoreAll =
        DialogButton(QStringLiteral("I&gnore All"), QStringLiteral("btIgnoreAll"));
    QPushButton *btChange = DialogButton(QStringLiteral("&Change"), QStringLiteral("btChange"));
    btChange->setDefault(true);
    QPushButton *btChangeAll =
        DialogButton(QStringLiteral("Change A&ll"), QStringLiteral("btChangeAll"));
    QPushButton *btAdd = DialogButton(QStringLiteral("&Add"), QStringLiteral("btAdd"));
    QPushButton *btCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btCancel"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btIgnore, btIgnoreAll, btChange, btChangeAll, btAdd})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btCancel);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Not in dictionary:")), 0, 0);
    layout->addWidget(m_lblWord, 1, 0);
    layout->addWidget(lblChange, 2, 0);
    layout->addWidget(m_edChange, 3, 0);
    layout->addWidget(lblSuggestions, 4, 0);
    layout->addWidget(m_lbSuggestions, 5, 0);
    layout->addLayout(buttons, 0, 1, 6, 1);

    // The list feeds the change field, so a double click has filled the field with the clicked
    // suggestion by the time changeWord reads it.
    connect(m_lbSuggestions, &QListWidget::currentTextChanged, m_edChange, &QLineEdit::setText);
    connect(m_lbSuggestions, &QListWidget::itemDoubleClicked, this, &SpellCheckDialog::changeWord);
    connect(btIgnore, &QPushButton::clicked, this, &SpellCheckDialog::ignoreWord);
    connect(btIgnoreAll, &QPushButton::clicked, this, &SpellCheckDialog::ignoreWordEverywhere);
    connect(btChange, &QPushButton::clicked, this, &SpellCheckDialog::changeWord);
    connect(btChangeAll, &QPushButton::clicked, this, &SpellCheckDialog::changeWordEverywhere);
    connect(btAdd, &QPushButton::clicked, this, &SpellCheckDialog::addWordToDictionary);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SpellCheckDialog::check(SpellChecker &checker, QPlainTextEdit *memo, QWidget *parent)
{
    SpellCheckDialog dialog(checker, memo, parent);
    if (dialog.findNext(0) && dialog.exec() != QDialog::Accepted)
        return;
    ShowInfo(QStringLiteral("The spelling check is complete."));
}

bool SpellCheckDialog::findNext(int from)
{
    for (;;) {
        // Read again on each pass, because a replacement shifts the positions of the words after
        // it.
        const QString text = m_memo->toPlainText();
        const TextWord misspelt = m_session.nextMisspelt(text, from);
        const TextWord toChange = m_session.nextToChange(text, from);
        // A change-all word is replaced only if it comes before the next misspelt one; later ones
        // wait until the user has dealt with that word. The two never start at the same place, as
        // nextMisspelt passes over change-all words.
        if (toChange.isValid() && (!misspelt.isValid() || toChange.start < misspelt.start)) {
            const QString word = text.mid(toChange.start, toChange.length);
            from = replace(toChange.start, toChange.length, m_session.replacementFor(word));
            continue;
        }
        m_current = misspelt;
        m_word = misspelt.isValid() ? text.mid(misspelt.start, misspelt.length) : QString();
        break;
    }
    if (!m_current.isValid())
        return false;
    QTextCursor cursor(m_memo->document());
    // Positions in the plain text fit the document, since a line break counts as one character in
    // both.
    cursor.setPosition(m_current.start);
    cursor.setPosition(m_current.end(), QTextCursor::KeepAnchor);
    m_memo->setTextCursor(cursor);
    m_lblWord->setText(m_word);
    const QStringList suggestions = m_checker.suggestions(m_word);
    m_lbSuggestions->clear();
    m_lbSuggestions->addItems(suggestions);
    // Set after the list is refilled, because clearing the list can blank this field through the
    // connection. With no suggestions the field offers the word itself for editing.
    m_edChange->setText(suggestions.value(0, m_word));
    if (!suggestions.isEmpty())
        m_lbSuggestions->setCurrentRow(0);
    return true;
}

// Inserting over the selection removes the old text. With "alot" at 0 replaced by "a lot" the
// answer is 0 + 5 = 5, past the new text, so a replacement that contains the old word is not found
// and replaced again.
int SpellCheckDialog::replace(int start, int length, const QString &text)
{
    QTextCursor cursor(m_memo->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    return start + int(text.size());
}

void SpellCheckDialog::goOnFrom(int from)
{
    if (!findNext(from))
        accept();
}

void SpellCheckDialog::ignoreWord()
{
    goOnFrom(m_current.end());
}

void SpellCheckDialog::ignoreWordEverywhere()
{
    m_session.ignoreAll(m_word);
    goOnFrom(m_current.end());
}

void SpellCheckDialog::changeWord()
{
    // An empty field deletes the word, and the search goes on from where it stood.
    goOnFrom(replace(m_current.start, m_current.length, m_edChange->text()));
}

void SpellCheckDialog::changeWordEverywhere()
{
    // Recorded before changeWord searches on, so that the same search can already replace later
    // occurrences. Occurrences before this one keep their text.
    m_session.changeAll(m_word, m_edChange->text());
    changeWord();
}

void SpellCheckDialog::addWordToDictionary()
{
    // The result is not needed: a failed save has been shown, and the word is accepted for this
    // run either way.
    m_checker.addToUserDictionary(m_word);
    goOnFrom(m_current.end());
}
