namespace { [[maybe_unused]] int platzhalter = 0; }
