// Memory for scene objects. A level copy makes and destroys tens of
// thousands of game objects and components of a few dozen sizes; the general
// heap merges and splits its free blocks for each of them. Here each size
// (in steps of 16 bytes) keeps a list of its free blocks, which the next
// object of that size takes back: no merging, no search. Blocks are carved
// from large chunks that stay for the run, so the memory held is that of the
// most objects alive at once. Large objects go to the general heap.
//
// Under AddressSanitizer every object goes to the general heap, so a use
// after destruction is still caught.
#pragma once
#include <cstddef>

namespace engine::detail {

void* allocateObject(std::size_t size);
void freeObject(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
