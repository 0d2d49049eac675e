#include "dialogs/spellchecker.h"

#include "base/messages.h"
#include "base/programfolder.h"
#include "dialogs/categories.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

namespace {

bool isApostrophe(QChar ch)
{
    return ch == QLatin1Char('\'') || ch == QChar(0x2019);
}

bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch.isMark();
}

bool dictionaryExists(const QString &base)
{
    return !base.isEmpty() && QFile::exists(base + QStringLiteral(".aff")) &&
           QFile::exists(base + QStringLiteral(".dic"));
}

bool isUtf8(const QString &encoding)
{
    // "UTF-8" and "utf8" both end up as "UTF8"; a dictionary that names no encoding is treated as
    // UTF-8 as well.
    const QString name = encoding.toUpper().remove(QLatin1Char('-'));
    return name.isEmpty() || name == QLatin1String("UTF8");
}

} // namespace

// An apostrophe belongs to a word only when a word character follows it. In "don't 3rd dogs' " the
// results are {0, 5} for "don't" and {10, 4} for "dogs"; "3rd" is scanned to its end and then
// dropped for its digit.
QList<TextWord> WordsOf(const QString &text)
{
    QList<TextWord> words;
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        bool digit = false;
        while (i < size) {
            const QChar ch = text.at(i);
            if (isWordChar(ch)) {
                digit = digit || ch.isDigit();
                ++i;
            } else if (isApostrophe(ch) && i + 1 < size && isWordChar(text.at(i + 1))) {
                ++i;
            } else {
                break;
            }
        }
        if (!digit)
            words.append({start, i - start});
    }
    return words;
}

QString SpellChecker::findDictionary()
{
    const QString own = DataFile(QStringLiteral("american"));
    if (dictionaryExists(own))
        return own;
    const QString system = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                  QStringLiteral("hunspell/en_US.dic"));
    if (system.isEmpty())
        return {};
    const QString base = system.chopped(4);
    return dictionaryExists(base) ? base : QString();
}

QString SpellChecker::userDictionaryFile()
{
    return DataFile(QStringLiteral("default.udt"));
}

// The order of the members matters: m_encoding is read from the loaded m_hunspell, and encode() in
// the body depends on m_encoding.
SpellChecker::SpellChecker(const QString &dictionary, const QString &userDictionary)
    : m_hunspell(std::make_unique<Hunspell>(
          QFile::encodeName(dictionary + QStringLiteral(".aff")).constData(),
          QFile::encodeName(dictionary + QStringLiteral(".dic")).constData())),
      m_encoding(QString::fromStdString(m_hunspell->get_dict_encoding())),
      m_userDictionary(userDictionary)
{
    QFile file(userDictionary);
    // Opened just to learn whether it can be read. A missing file is no failure; it is created by
    // the first save.
    m_userLoadFailed = file.exists() && !file.open(QIODevice::ReadOnly);
    for (const QString &line : ReadCategoryFile(userDictionary)) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !m_userWords.contains(word)) {
            m_userWords.append(word);
            m_hunspell->add(encode(word));
        }
    }
}

// Defined here because destroying the unique_ptr needs the complete Hunspell type, which the
// header only declares.
SpellChecker::~SpellChecker() = default;

std::string SpellChecker::encode(const QString &text) const
{
    if (isUtf8(m_encoding))
        return text.toStdString();
    QStringEncoder encoder(m_encoding.toLatin1().constData());
    // An encoding name that Qt has no converter for falls back to Latin-1; decode() does the same,
    // so both directions agree.
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder(text)) : text.toLatin1();
    return bytes.toStdString();
}

QString SpellChecker::decode(const std::string &text) const
{
    if (isUtf8(m_encoding))
        return QString::fromStdString(text);
    const QByteArray bytes = QByteArray::fromStdString(text);
    QStringDecoder decoder(m_encoding.toLatin1().constData());
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

bool SpellChecker::isCorrect(const QString &word) const
{
    return m_hunspell->spell(encode(word));
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList list;
    for (const std::string &suggestion : m_hunspell->suggest(encode(word))) {
        if (list.size() == MaxSuggestions)
            break;
        list.append(decode(suggestion));
    }
    return list;
}

bool SpellChecker::addToUserDictionary(const QString &word)
{
    // Done before any saving, so the word is accepted for this run even if the file cannot be
    // written.
    m_hunspell->add(encode(word));
    if (m_userWords.contains(word))
        return true;
    m_userWords.append(word);
    // Saving over a file that could not be read would lose its words.
    if (m_userLoadFailed) {
        ShowError(QStringLiteral("Cannot read the user dictionary ") + m_userDictionary +
                  QStringLiteral(": the word is kept for this run only."));
        return false;
    }
    QByteArray bytes;
    for (const QString &line : std::as_const(m_userWords))
        bytes += line.toUtf8() + "\r\n";
    // The bytes go to a temporary file that replaces the old one at commit(). After a failure the
    // word stays in m_userWords, so the next successful save includes it.
    QSaveFile file(m_userDictionary);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowError(QStringLiteral("Cannot save the user dictionary ") + m_userDictionary);
        return false;
    }
    return true;
}

// Words are cut from the whole text, so positions stay valid for the memo; a word that starts
// before from is skipped even if it reaches past it. The lists match case exactly: ignoring "Teh"
// still reports "teh".
TextWord SpellingSession::nextMisspelt(const QString &text, int from) const
{
    for (const TextWord &word : WordsOf(text)) {
        if (word.start < from)
            continue;
        const QString found = text.mid(word.start, word.length);
        if (!m_ignored.contains(found) && !m_changeAll.contains(found) &&
            !m_checker.isCorrect(found))
            return word;
    }
    return {};
}

TextWord SpellingSession::nextToChange(const QString &text, int from) const
{
    if (m_changeAll.isEmpty())
        return {};
    for (const TextWord &word : WordsOf(text)) {
        if (word.start >= from && m_changeAll.contains(text.mid(word.start, word.length)))
            return word;
    }
    return {};
}
