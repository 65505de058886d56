# Writes every SVG in assets/images, and the desktop icon in packaging/, from the
# shapes below: python3 scripts/art/gen.py
# The art is ours; change it here, run this, and look at the result in the game.
import math, lib
import char, course, fx, icon, ui, menu, pvp
char.small_sprites(); char.big_sprites()
course.walls(); course.floor(); course.backdrops()
fx.effects()
ui.all_ui()
icon.app_icon()
import ghost; ghost.ghost()  # the ghost run
menu.all_menu()
pvp.pads(); pvp.result_plate()
