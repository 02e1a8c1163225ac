// Secure map files and buffers: a map's JSON text, base64-encoded, behind an 80-character
// signature derived from this machine's id.
//
// What the scheme is: machine binding, not tamper protection. The signature depends only on the
// machine id and a mixing text (the runner options key "SecureMapMixing", a built-in text when
// the key is missing), never on the payload: whoever knows both recomputes it, and an edited
// payload behind a copied header passes the check. It keeps a save from loading on another
// machine (or under another mixing text), nothing more.
//
// Layout: 80 lowercase hexadecimal characters (two SHA-1 digests interleaved word by word:
// word 1 of the first digest, word 1 of the second, word 2 of the first, ...), then the standard
// base64 text of the JSON text and its terminating zero byte. No length field, no line break,
// nothing after the last base64 character.
//
// Thread: any; the mixing text is set once at start-up before game code runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runner
{

constexpr size_t kSecureSignatureLength = 80;

// The mixing text used when the options file names none.
extern const char* const kSecureMapDefaultMixing;

// The mixing text of the signatures that follow (the runner sets it from its options file).
void DS_SetSecureMixing(std::string_view mixing);

// The signature for a machine id under a mixing text: 80 lowercase hexadecimal characters.
std::string DS_SecureSignatureFor(std::string_view machineId, std::string_view mixing);
// The signature of this machine under the current mixing text, made anew on each call.
std::string DS_SecureSignature();

// Whether header starts with the 80 characters of signature, compared in ten pieces of eight;
// a header shorter than 80 characters never matches.
bool DS_SecureCheckSignature(std::string_view header, std::string_view signature);

// The signature followed by the base64 text of json and its terminating zero byte.
std::string DS_SecureBlock(std::string_view signature, std::string_view json);

// The JSON text of a block made by DS_SecureBlock under the same signature (up to the first
// zero byte the payload decodes to); nothing when the header does not match.
std::optional<std::string> DS_SecurePayload(std::string_view block, std::string_view signature);

}  // namespace runner
