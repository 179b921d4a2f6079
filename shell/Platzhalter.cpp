// Keeps pelde_app non-empty until the screens exist.
namespace { [[maybe_unused]] int platzhalter = 0; }
