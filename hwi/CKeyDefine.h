// One key's definition in one layer, in the three kinds the keyboard knows,
// with the key record wire format (encode / decode) and the key
// configuration array (the library's boundary with the program; its layout
// is in key_array_layout.h).
//
// Key record: blocks of 64 data bytes. Bytes 0..3 of every block are 0x00,
// KEY_RECORD, layer number (1..6), key number (1..68); byte 4 is the kind.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CKeyDefine {
public:
    CKeyDefine(int key, int layer_number, int kind);
    virtual ~CKeyDefine();

    // Record size in bytes (a multiple of block_size, possibly 0) when dest is
    // null; otherwise writes the record blocks into dest, which holds that
    // many zero bytes. block_size is always 64.
    virtual void encode(std::uint8_t* dest, int block_size, int& size) const = 0;
    // Sets the fields from a received record of `length` bytes (a multiple of
    // block_size, at least one block). Counts the block cannot hold are cut.
    virtual void decode(const std::uint8_t* data, int block_size, int length) = 0;
    // Writes the definition as a key configuration array. False, nothing
    // written, when it needs more than capacity ints.
    virtual bool to_array(int* array, int capacity) const = 0;

    int key() const { return key_; }
    int layer_number() const { return layer_; }
    int kind() const { return kind_; }

protected:
    // Writes the bytes shared by every block: 0x00, KEY_RECORD, layer, key, kind.
    void write_block_start(std::uint8_t* block) const;

    int key_;    // 1..68
    int layer_;  // layer number 1..6 (layer + 1)
    int kind_;   // 0 normal, 1 continuous, 2..4 macro (2 + play mode)
};

// Kind 0: codes pressed together (one, a combination, or the double-click pair).
class CNormalKeyDefine : public CKeyDefine {
public:
    CNormalKeyDefine(int key, int layer_number, std::vector<int> codes);
    void encode(std::uint8_t* dest, int block_size, int& size) const override;
    void decode(const std::uint8_t* data, int block_size, int length) override;
    bool to_array(int* array, int capacity) const override;
    const std::vector<int>& codes() const { return codes_; }

private:
    std::vector<int> codes_;
    int count_;
};

// Kind 1: codes typed one after another at a fixed interval (value).
class CContinousKeyDefine : public CKeyDefine {
public:
    CContinousKeyDefine(int key, int layer_number, int value, std::vector<int> codes);
    void encode(std::uint8_t* dest, int block_size, int& size) const override;
    void decode(const std::uint8_t* data, int block_size, int length) override;
    bool to_array(int* array, int capacity) const override;

private:
    int value_;
    std::vector<int> codes_;
    int count_;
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
    CMacroKeyDefine(int key, int layer_number, int kind, Fields fields);
    void encode(std::uint8_t* dest, int block_size, int& size) const override;
    void decode(const std::uint8_t* data, int block_size, int length) override;
    bool to_array(int* array, int capacity) const override;

private:
    std::vector<std::uint8_t> payload() const;

    int mode_;
    int cycles_;
    std::vector<int> delays_;
    std::vector<int> codes_;
    int count_;
    int interval_;
};

namespace zd30 {

// Builds a definition for (layer 0..5, key 1..68) from a key configuration
// array of `capacity` ints. Null when array[0] is not 0, 1 or 2, a macro's
// play mode is not 0..2, or the array is too short for its own header.
// Counts reaching beyond capacity are cut to what the array holds.
std::unique_ptr<CKeyDefine> key_define_from_array(int layer, int key, const int* array,
                                                  int capacity);

// Builds a definition from a received record (first block's byte 4 gives the
// kind). Null for a kind above 4.
std::unique_ptr<CKeyDefine> key_define_from_record(const std::uint8_t* record, int length);

// Number of blocks of a macro record whose header announces `payload_length`.
inline int macro_block_count(int payload_length) { return (payload_length + 52) / 53; }

}  // namespace zd30
