/*
 * Serves object memory from one free list per rounded size, carving new blocks from a chunk when
 * the list is empty. The size given to freeObject() picks the list, so it must match the one given
 * to allocateObject(). The pool is shared and takes no lock, relying on the engine's single
 * thread.
 */
#include "engine/core/object_pool.h"
#include <array>
#include <new>

namespace engine::detail {

#if defined(__SANITIZE_ADDRESS__)

void* allocateObject(std::size_t size) { return ::operator new(size); }
void freeObject(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t STEP = 16;  // the heap's own alignment
constexpr std::size_t LARGEST = 1024;
constexpr std::size_t CHUNK = std::size_t{256} * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, LARGEST / STEP + 1> free{};
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

// Never destroyed: objects owned by statics may go after it would have.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

void* allocateObject(std::size_t size) {
    if (size > LARGEST) return ::operator new(size);
    // Rounds up: 40 bytes become 3 steps, a block of 48.
    std::size_t steps = (size + STEP - 1) / STEP;
    Pool& p = pool();
    if (FreeBlock* b = p.free[steps]) {
        p.free[steps] = b->next;
        return b;
    }
    std::size_t bytes = steps * STEP;
    // Both pointers start null, so the first request also lands here.
    if (static_cast<std::size_t>(p.end - p.next) < bytes) {
        p.next = static_cast<std::byte*>(::operator new(CHUNK));
        p.end = p.next + CHUNK;
    }
    void* block = p.next;
    p.next += bytes;
    return block;
}

void freeObject(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    Pool& p = pool();
    std::size_t steps = (size + STEP - 1) / STEP;
    // The link is written into the freed block itself, so the list needs no memory of its own.
    p.free[steps] = new (block) FreeBlock{p.free[steps]};
}

#endif

}  // namespace engine::detail
