// A plain driver for the fuzz targets, for builds without libFuzzer (the test
// suite's smoke): runs every file given (or every file in a folder given),
// then a fixed number of deterministic mutations of them.
//   fumaca_<alvo> [-runs=N] [-seed=S] PASTA_OU_ARQUIVO...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Both entry points come from the fuzz target linked in: Initialize runs once before any input,
// TestOneInput once per input.
extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t);

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

std::uint64_t g_estado = 0x9E3779B97F4A7C15ull;
// Xorshift with shifts 13, 7 and 17 over the global state, so the same seed gives the same
// mutations and a failing run repeats exactly.
std::uint64_t sorteio() {
  g_estado ^= g_estado << 13;
  g_estado ^= g_estado >> 7;
  g_estado ^= g_estado << 17;
  return g_estado;
}

Bytes ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened reads as zero bytes and is still run as an input.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// JSON-aware enough to reach past the parser: swaps in tokens as well as bytes.
void mutar(Bytes& b, const std::vector<Bytes>& corpus) {
  static const char* fichas[] = {"[", "]", "{", "}", ",", ":", "\"", "0", "-1", "1e400", "null", "true",
                                 "false", "[1,2]", "\"x\"", "{}", "[]", "2147483648", "\xc3\xa9", "\xff"};
  // Each mutation applies one to four edits.
  const int passos = 1 + static_cast<int>(sorteio() % 4);
  for (int i = 0; i < passos; ++i) {
    // Ranges over 0..size inclusive so inserts and truncation can reach the very end; an empty
    // buffer always gives 0.
    const std::size_t pos = b.empty() ? 0 : sorteio() % (b.size() + 1);
    switch (sorteio() % 6) {
      case 0:
        if (!b.empty()) b[pos % b.size()] = static_cast<std::uint8_t>(sorteio());
        break;
      case 1:
        if (!b.empty()) b.erase(b.begin() + static_cast<long>(pos % b.size()));
        break;
      case 2: {
        const char* f = fichas[sorteio() % std::size(fichas)];
        b.insert(b.begin() + static_cast<long>(pos), f, f + std::strlen(f));
        break;
      }
      case 3:
        // Truncation at pos; pos equal to the size leaves the buffer unchanged.
        b.resize(pos);
        break;
      case 4: {
        // The corpus is never empty here, since main adds an empty entry when no file was given.
        const Bytes& outro = corpus[sorteio() % corpus.size()];
        if (outro.empty()) break;
        const std::size_t ini = sorteio() % outro.size();
        // End falls between ini and the size inclusive: with 10 bytes and ini 4, fim is 4 to 10,
        // so the spliced slice may be empty.
        const std::size_t fim = ini + sorteio() % (outro.size() - ini + 1);
        b.insert(b.begin() + static_cast<long>(pos), outro.begin() + static_cast<long>(ini),
                 outro.begin() + static_cast<long>(fim));
        break;
      }
      default:
        if (b.size() > 1) {
          const std::size_t a = sorteio() % b.size(), c = sorteio() % b.size();
          std::swap(b[a], b[c]);
        }
    }
  }
  // Each run starts from a fresh corpus copy, so this cap bounds every input at 8192 bytes.
  if (b.size() > 8192) b.resize(8192);
}

}  // namespace

int main(int argc, char** argv) {
  long execucoes = 1000;
  std::vector<fs::path> entradas;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-runs=", 6) == 0) {
      execucoes = std::atol(argv[i] + 6);
    } else if (std::strncmp(argv[i], "-seed=", 6) == 0) {
      // Setting the low bit keeps the state nonzero, which xorshift needs; seed 0 becomes 1.
      g_estado = std::strtoull(argv[i] + 6, nullptr, 10) | 1;
    } else if (fs::is_directory(argv[i])) {
      for (const auto& f : fs::directory_iterator(argv[i])) {
        if (f.is_regular_file()) entradas.push_back(f.path());
      }
    } else {
      entradas.emplace_back(argv[i]);
    }
  }
  // Sorting fixes the corpus order, so each draw picks the same entry whatever order the folder
  // lists.
  std::sort(entradas.begin(), entradas.end());
  LLVMFuzzerInitialize(&argc, &argv);

  std::vector<Bytes> corpus;
  for (const auto& p : entradas) {
    corpus.push_back(ler(p));
    LLVMFuzzerTestOneInput(corpus.back().data(), corpus.back().size());
  }
  if (corpus.empty()) corpus.emplace_back();
  for (long n = 0; n < execucoes; ++n) {
    Bytes b = corpus[sorteio() % corpus.size()];
    mutar(b, corpus);
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  std::fprintf(stderr, "fumaca: %zu arquivo(s) e %ld mutação(ões) sem falha\n", entradas.size(), execucoes);
  return 0;
}
