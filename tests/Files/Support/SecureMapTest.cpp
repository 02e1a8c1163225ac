// The signature and block form of secure map files, with fixed stand-in machine ids.
#include "Files/Support/Support_DS_Secure.h"

#include <gtest/gtest.h>

#include <string>

namespace secure_map_test
{

namespace
{

using namespace runner;

constexpr const char* kMachineA = "0f3c2b1a4d5e6f708192a3b4c5d6e7f8";
constexpr const char* kMachineB = "0f3c2b1a4d5e6f708192a3b4c5d6e7f9";

TEST(SecureMaps, SignatureIsEightyLowercaseHexDigitsFixedPerMachineAndMixing)
{
    const std::string a = DS_SecureSignatureFor(kMachineA, kSecureMapDefaultMixing);
    ASSERT_EQ(a.size(), kSecureSignatureLength);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
    EXPECT_EQ(DS_SecureSignatureFor(kMachineA, kSecureMapDefaultMixing), a);

    // Ids that differ in one digit, and another mixing text, give other signatures; so does the
    // fallback id shared by machines whose id cannot be read.
    EXPECT_NE(DS_SecureSignatureFor(kMachineB, kSecureMapDefaultMixing), a);
    EXPECT_NE(DS_SecureSignatureFor(kMachineA, "another mixing text"), a);
    EXPECT_NE(DS_SecureSignatureFor("NOT SUPPORTED", kSecureMapDefaultMixing), a);

    // This machine's signature follows the mixing text it is given.
    DS_SetSecureMixing("another mixing text");
    const std::string other = DS_SecureSignature();
    DS_SetSecureMixing(kSecureMapDefaultMixing);
    EXPECT_NE(DS_SecureSignature(), other);
    EXPECT_EQ(DS_SecureSignature(), DS_SecureSignature());
}

TEST(SecureMaps, BlockIsTheSignatureThenBase64OfTheTextAndItsZero)
{
    const std::string signature = DS_SecureSignatureFor(kMachineA, kSecureMapDefaultMixing);
    // "{ }" and its zero byte are 7B 20 7D 00.
    EXPECT_EQ(DS_SecureBlock(signature, "{ }"), signature + "eyB9AA==");

    const struct
    {
        const char* json;
        size_t base64Length;
    } cases[] = {
        {"", 4},                                     // the zero byte alone
        {"{}", 4},                                   // 3 bytes
        {"{ \"a\": 1 }", 16},                        // 11 bytes
        {"{ \"key\": \"\xC3\xA9t\xC3\xA9\" }", 28},  // 19 bytes, UTF-8 kept as bytes
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.json);
        const std::string block = DS_SecureBlock(signature, c.json);
        EXPECT_EQ(block.size(), kSecureSignatureLength + c.base64Length);
        EXPECT_EQ(block.compare(0, kSecureSignatureLength, signature), 0);
        EXPECT_EQ(DS_SecurePayload(block, signature), std::string(c.json));
    }
}

TEST(SecureMaps, AnEditedHeaderAnotherMachineOrAShortBlockIsRefused)
{
    const std::string signature = DS_SecureSignatureFor(kMachineA, kSecureMapDefaultMixing);
    const std::string block = DS_SecureBlock(signature, "{ \"a\": 1 }");

    for (size_t at : {size_t(0), size_t(7), size_t(8), size_t(40), size_t(79)})
    {
        SCOPED_TRACE(at);
        std::string edited = block;
        edited[at] = edited[at] == '0' ? '1' : '0';
        EXPECT_FALSE(DS_SecurePayload(edited, signature).has_value());
    }
    // An upper-case digit is another character, not the same digit.
    const size_t letter = signature.find_first_of("abcdef");
    ASSERT_NE(letter, std::string::npos);
    std::string upper = block;
    upper[letter] = char(upper[letter] - 'a' + 'A');
    EXPECT_FALSE(DS_SecurePayload(upper, signature).has_value());
    EXPECT_FALSE(
        DS_SecurePayload(block, DS_SecureSignatureFor(kMachineB, kSecureMapDefaultMixing)));
    EXPECT_FALSE(DS_SecurePayload(block.substr(0, 79), signature).has_value());
    EXPECT_FALSE(DS_SecurePayload("", signature).has_value());

    // The header alone passes and carries an empty text; the payload is not covered by the
    // signature, so an edited payload is read as it now is.
    EXPECT_EQ(DS_SecurePayload(signature, signature), std::string());
    std::string payloadEdited = block;
    payloadEdited.replace(kSecureSignatureLength, 4, "eyB9");  // "{ }" in place of "{ \"a"
    EXPECT_EQ(DS_SecurePayload(payloadEdited, signature)->substr(0, 3), "{ }");
    // Damaged base64 stops the decoding where it goes wrong, never past the block.
    std::string damaged = block;
    damaged[kSecureSignatureLength + 2] = '*';
    EXPECT_EQ(DS_SecurePayload(damaged, signature)->size(), 1u);
}

}  // namespace

}  // namespace secure_map_test
