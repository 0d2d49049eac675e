#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

enum ScrambleAction
{
    atEncryption,
    atDecryption
};

// Turns a text into hexadecimal digits and back under a text key. Texts are
// 8-bit character codes; a scrambled text is the seed byte, then one byte per
// character, each as two upper-case hexadecimal digits. The random seed makes
// every scrambling of the same text different. This hides a text from a
// casual look; it is no protection.
class TextScrambler
{
public:
    // The seed of the next scrambling, 0 to 255.
    using SeedSource = std::function<int()>;

    static QByteArray builtInDefaultKey();

    // defaultKey serves while Key is empty.
    explicit TextScrambler(const QByteArray &defaultKey = builtInDefaultKey());

    const QByteArray &input() const { return m_input; }
    void setInput(const QByteArray &input) { m_input = input; }
    const QByteArray &output() const { return m_output; }
    void setOutput(const QByteArray &output) { m_output = output; }
    const QByteArray &key() const { return m_key; }
    void setKey(const QByteArray &key) { m_key = key; }
    ScrambleAction action() const { return m_action; }
    void setAction(ScrambleAction action) { m_action = action; }

    // Seeds come from the system's random generator unless a source is given.
    void setSeedSource(SeedSource source);

    // Output := scramble(Input, Key, Action); an empty Input gives an empty
    // Output. False, with Output unchanged, when Input cannot be unscrambled.
    bool execute();

    // Unscrambling fails on a pair that is not hexadecimal and on a text that
    // holds only the seed; a trailing single digit is dropped.
    std::optional<QByteArray> scramble(const QByteArray &text, const QByteArray &key,
                                       ScrambleAction direction) const;

private:
    QByteArray scrambled(const QByteArray &text, const QByteArray &key) const;
    static std::optional<QByteArray> unscrambled(const QByteArray &text, const QByteArray &key);

    QByteArray m_input;
    QByteArray m_output;
    QByteArray m_key;
    QByteArray m_defaultKey;
    ScrambleAction m_action = atEncryption;
    SeedSource m_seedSource;
};

// The main window's unscrambling of a stored text with its scrambler enc1:
// an empty text gives an empty result and changes nothing but enc1's Input;
// otherwise enc1 is left set to unscramble. Nothing when the text is not a
// scrambled one.
std::optional<QByteArray> DecryptAd(TextScrambler &enc1, const QByteArray &hexText);
