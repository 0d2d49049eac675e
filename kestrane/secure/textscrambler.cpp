#include "secure/textscrambler.h"

#include <QRandomGenerator>

namespace {

std::optional<int> HexValue(const QByteArray &digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const char digit : digits) {
        int nibble;
        if (digit >= '0' && digit <= '9')
            nibble = digit - '0';
        else if (digit >= 'A' && digit <= 'F')
            nibble = digit - 'A' + 10;
        else if (digit >= 'a' && digit <= 'f')
            nibble = digit - 'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + nibble;
    }
    return value;
}

// char may be signed; without the cast a code above 127 would enter the sum as a negative number.
int Code(char c)
{
    return quint8(c);
}

// The key's characters in turn, one per plain character. A key left empty by
// the settings adds nothing instead of failing.
int KeyCode(const QByteArray &key, qsizetype index)
{
    return key.isEmpty() ? 0 : Code(key.at(index % key.size()));
}

} // namespace

QByteArray TextScrambler::builtInDefaultKey()
{
    return QByteArrayLiteral("Vek Sul");
}

TextScrambler::TextScrambler(const QByteArray &defaultKey)
    : m_defaultKey(defaultKey),
      m_seedSource([] { return int(QRandomGenerator::global()->bounded(256)); })
{
}

void TextScrambler::setSeedSource(SeedSource source)
{
    m_seedSource = std::move(source);
}

bool TextScrambler::execute()
{
    if (m_input.isEmpty()) {
        m_output.clear();
        return true;
    }
    const std::optional<QByteArray> result = scramble(m_input, m_key, m_action);
    if (!result)
        return false;
    m_output = *result;
    return true;
}

std::optional<QByteArray> TextScrambler::scramble(const QByteArray &text, const QByteArray &key,
                                                  ScrambleAction direction) const
{
    const QByteArray &usedKey = key.isEmpty() ? m_defaultKey : key;
    if (direction == atEncryption)
        return scrambled(text, usedKey);
    return unscrambled(text, usedKey);
}

QByteArray TextScrambler::scrambled(const QByteArray &text, const QByteArray &key) const
{
    int previous = m_seedSource() & 0xFF;
    QByteArray result = QByteArray::number(previous, 16).rightJustified(2, '0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        previous = ((previous + Code(text.at(i))) % 255) ^ KeyCode(key, i);
        result += QByteArray::number(previous, 16).rightJustified(2, '0');
    }
    return result.toUpper();
}

std::optional<QByteArray> TextScrambler::unscrambled(const QByteArray &text, const QByteArray &key)
{
    const std::optional<int> seed = HexValue(text.left(2));
    if (!seed)
        return std::nullopt;
    int previous = *seed;
    QByteArray result;
    // The first pair after the seed is always taken, so the seed alone fails;
    // each further one only when it starts before the last digit, so a
    // trailing single digit is dropped.
    for (qsizetype at = 2; at == 2 || at + 1 < text.size(); at += 2) {
        const std::optional<int> value = HexValue(text.mid(at, 2));
        if (!value)
            return std::nullopt;
        const int d = *value ^ KeyCode(key, result.size());
        result += char(d > previous ? d - previous : d - previous + 255);
        previous = *value;
    }
    return result;
}

std::optional<QByteArray> DecryptAd(TextScrambler &enc1, const QByteArray &hexText)
{
    enc1.setInput(hexText);
    if (enc1.input().isEmpty())
        return QByteArray();
    enc1.setAction(atDecryption);
    if (!enc1.execute())
        return std::nullopt;
    return enc1.output();
}
