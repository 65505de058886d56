#pragma once
// Draw order of every kind: higher depth draws first (further back), equal
// depths keep creation order. One table, so the layering reads in one place.
namespace sky::depth {

// The world
inline constexpr double backdrop = 1000; // bg0, bg1
inline constexpr double wall = 600;      // cano, cano2, bcolisao*, cup, cdown
inline constexpr double bomb = 590;
inline constexpr double trail = 560; // rastro
inline constexpr double floor = 500; // piso
inline constexpr double crack = 490; // rachadurap1/p2 and their companions
inline constexpr double glow = 420;
inline constexpr double ghost = 410;
// particle2: flap puffs start on the character and some drift with it for
// their whole life, so they come out from behind it, never over its face
inline constexpr double puff = 405;
inline constexpr double body = 400;     // every body of both players
inline constexpr double shield = 390;   // escudo
inline constexpr double echo = 380;     // eco
inline constexpr double particle = 360; // particle1
inline constexpr double spark = 350;
inline constexpr double pads = 300; // touch pads

// Heads-up display over the play
inline constexpr double hud_back = 210; // logo_d: the score's pill, under the score
inline constexpr double hud = 200;      // controle's score, record badge
inline constexpr double panel = 150;    // fimdejogo
inline constexpr double match = 140;    // controleviews, resultadospvp

// The title, over everything
inline constexpr double title_backdrop = 100; // fundo
inline constexpr double title_slider = 95;    // fundoslider
inline constexpr double title = 90;           // bigzupo, labels, hint, logo
inline constexpr double menu = 80;            // bonus buttons, the colour panel
// mira: its XP line stands across the second row of switches, so it draws
// over them, though under their refusal flashes
inline constexpr double title_front = 78;
inline constexpr double menu_flash = 75; // nooo, cadeadodead over the buttons
inline constexpr double cheat = 70;      // the hidden XP spot
inline constexpr double splash = 60;     // fundo_mossworks
inline constexpr double notice = 50;     // direitos, direitos_d

} // namespace sky::depth
