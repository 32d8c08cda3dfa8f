// Keeps the game library non-empty while its first routines are being written.
namespace vorlunde { [[maybe_unused]] static constexpr int kGameLibraryVersion = 1; }
