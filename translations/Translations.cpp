// The library holds the program's translations as resources only; this
// unit gives it an object file of its own.
namespace {
[[maybe_unused]] constexpr int translationsLibrary = 0;
} // namespace
