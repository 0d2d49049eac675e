#pragma once

#include "secure/cryptography.h"

#include <array>

// RC6-32/20: 32-bit words, 20 rounds, 16-byte blocks. The program keys it with
// 64 bytes; any other whole number of words works too (the published test keys
// are 16, 24 and 32 bytes long).
class TRC6 : public TCryptography
{
public:
    static constexpr int ProgramKeySize = 64;

    explicit TRC6(const QByteArray &passPhrase = DefaultPassPhrase(), int keySize = ProgramKeySize);
    ~TRC6() override;

    bool EncryptBlock(char *block) override;
    bool DecryptBlock(char *block) override;

protected:
    void SetupKey() override;

private:
    static constexpr int Rounds = 20;

    std::array<quint32, 2 * Rounds + 4> m_roundKeys{};
};
