// The screens of the console shell: the two menus and the farewell screen.
// None sets a colour of its own except the farewell screen.
#pragma once

// The Chinese menu screen, shown at start.
void showMenu();

// The English menu screen, shown while choice 0 has switched the language.
void showEnglishMenu();

// The farewell screen: the bird in light green, the poem line in light
// yellow, then the closing message in bright white.
void byebye();

// The bird picture with the poem line beside its head.
void printBird();
