#pragma once
// One of three member functions, picked by a number from 1 to 3 (a deck, an insertion mode),
// and called; any other number calls none. A switch, not a local table of member-function
// pointers: GCC 12 misreads the index of such a table (a bogus -Wmaybe-uninitialized, and at
// -O1 under the sanitizers a bogus out-of-bounds index that stops the program).
template <typename Objet>
void appeler_selon(int n, Objet& objet, void (Objet::*un)(), void (Objet::*deux)(), void (Objet::*trois)()) {
    switch (n) {
    case 1: (objet.*un)(); break;
    case 2: (objet.*deux)(); break;
    case 3: (objet.*trois)(); break;
    default: break;
    }
}
