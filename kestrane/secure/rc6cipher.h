#pragma once

#include "secure/blockcipher.h"

#include <array>

// RC6-32/20: 32-bit words, 20 rounds, 16-byte blocks. The program keys it with
// 64 bytes; any other whole number of words works too (the published test keys
// are 16, 24 and 32 bytes long).
class Rc6Cipher : public BlockCipher
{
public:
    static constexpr int ProgramKeySize = 64;

    explicit Rc6Cipher(const QByteArray &passPhrase = defaultPassPhrase(),
                       int keySize = ProgramKeySize);
    ~Rc6Cipher() override;

    bool encryptBlock(char *block) override;
    bool decryptBlock(char *block) override;

protected:
    void setupKey() override;

private:
    static constexpr int Rounds = 20;

    std::array<quint32, 2 * Rounds + 4> m_roundKeys{};
};
