# Writes every SVG in assets/images from the shapes below: python3 scripts/art/gen.py
# The art is ours; change it here, run this, and look at the result in the game.
import math, lib
import char, course, fx, ui
char.small_sprites(); char.big_sprites()
course.walls(); course.floor(); course.backdrops()
fx.effects()
ui.all_ui()
