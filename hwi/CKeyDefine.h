// One key's definition in one layer, in the three kinds the keyboard knows,
// with the key record wire format (encode / decode) and the key
// configuration array format (the library's boundary with the program).
//
// Key record: blocks of 64 data bytes. Bytes 0..3 of every block are 0x00,
// KEY_RECORD, layer number (1..6), key number (1..68); byte 4 is the kind.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CKeyDefine {
public:
    CKeyDefine(int key, int layerNumber, int kind);
    virtual ~CKeyDefine();

    // Record size in bytes (a multiple of blockSize, possibly 0) when dest is
    // null; otherwise writes the record blocks into dest, which holds that
    // many zero bytes. blockSize is always 64.
    virtual void encode(std::uint8_t* dest, int blockSize, int& size) const = 0;
    // Sets the fields from a received record of `length` bytes (a multiple of
    // blockSize, at least one block). Counts the block cannot hold are cut.
    virtual void decode(const std::uint8_t* data, int blockSize, int length) = 0;
    // Writes the definition as a key configuration array. False, nothing
    // written, when it needs more than capacity ints.
    virtual bool toArray(int* array, int capacity) const = 0;

    int key() const { return m_key; }
    int layerNumber() const { return m_layer; }
    int kind() const { return m_kind; }

protected:
    // Writes the bytes shared by every block: 0x00, KEY_RECORD, layer, key, kind.
    void writeBlockStart(std::uint8_t* block) const;

    int m_key;    // 1..68
    int m_layer;  // layer number 1..6 (layer + 1)
    int m_kind;   // 0 normal, 1 continuous, 2..4 macro (2 + play mode)
};

// Kind 0: codes pressed together (one, a combination, or the double-click pair).
class CNormalKeyDefine : public CKeyDefine {
public:
    CNormalKeyDefine(int key, int layerNumber, std::vector<int> codes);
    void encode(std::uint8_t* dest, int blockSize, int& size) const override;
    void decode(const std::uint8_t* data, int blockSize, int length) override;
    bool toArray(int* array, int capacity) const override;
    const std::vector<int>& codes() const { return m_codes; }

private:
    std::vector<int> m_codes;
    int m_count;
};

// Kind 1: codes typed one after another at a fixed interval (value).
class CContinousKeyDefine : public CKeyDefine {
public:
    CContinousKeyDefine(int key, int layerNumber, int value, std::vector<int> codes);
    void encode(std::uint8_t* dest, int blockSize, int& size) const override;
    void decode(const std::uint8_t* data, int blockSize, int length) override;
    bool toArray(int* array, int capacity) const override;

private:
    int m_value;
    std::vector<int> m_codes;
    int m_count;
};

// Kinds 2..4: a macro played in mode 0 (one common interval) or mode 1 (a
// delay after each entry), repeated `cycles` times.
class CMacroKeyDefine : public CKeyDefine {
public:
    struct Fields {
        int mode = 0;
        int cycles = 0;
        int interval = 0;
        std::vector<int> codes;
        std::vector<int> delays;  // same length as codes
    };
    CMacroKeyDefine(int key, int layerNumber, int kind, Fields fields);
    void encode(std::uint8_t* dest, int blockSize, int& size) const override;
    void decode(const std::uint8_t* data, int blockSize, int length) override;
    bool toArray(int* array, int capacity) const override;

private:
    std::vector<std::uint8_t> payload() const;

    int m_mode;
    int m_cycles;
    std::vector<int> m_delays;
    std::vector<int> m_codes;
    int m_count;
    int m_interval;
};

namespace zd30 {

// Builds a definition for (layer 0..5, key 1..68) from a key configuration
// array of `capacity` ints. Null when array[0] is not 0, 1 or 2, a macro's
// play mode is not 0..2, or the array is too short for its own header.
// Counts reaching beyond capacity are cut to what the array holds.
std::unique_ptr<CKeyDefine> keyDefineFromArray(int layer, int key, const int* array, int capacity);

// Builds a definition from a received record (first block's byte 4 gives the
// kind). Null for a kind above 4.
std::unique_ptr<CKeyDefine> keyDefineFromRecord(const std::uint8_t* record, int length);

// Number of blocks of a macro record whose header announces `payloadLength`.
inline int macroBlockCount(int payloadLength) { return (payloadLength + 52) / 53; }

}  // namespace zd30
