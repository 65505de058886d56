#pragma once
// The rules every solid body of a wall (bcolisao1..4) follows: it scrolls
// with its wall, and goes when a half of its broken wall touches it.
#include "platform/runtime/entity.hpp"

namespace sky::wall_body {

void step(world& w, entity& body);
kind_list collides_with();
void collide(world& w, entity& body);
void outside(world& w, entity& body);

} // namespace sky::wall_body
