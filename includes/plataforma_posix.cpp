// The platform functions on Linux and other POSIX systems.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "encerramento.h"
#include "falhas_simuladas.h"
#include "plataforma.h"

namespace fs = std::filesystem;

namespace ulvarim {

// Reads the /proc/self/exe link; when it cannot be read, the current working directory stands in
// for the executable's folder.
std::string pasta_do_executavel() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path().string();
  return exe.parent_path().string();
}

std::vector<std::string> argumentos_do_programa(int argc, char** argv) {
  // Skips the program's name: with argc 3 the range is argv+1 to argv+3, two arguments; with argc
  // 0 both ends are argv and the list is empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

std::string variavel_de_ambiente(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? std::string(v) : std::string();
}

// Text already breaks lines with LF here, so it is returned unchanged.
std::string com_quebras_do_sistema(const std::string& texto) { return texto; }

void* abrir_biblioteca(const fs::path& arquivo, std::string& erro) {
  // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at its first
  // call; RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
  void* h = dlopen(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    // dlerror may give null, so a fixed text fills `erro` then.
    erro = e ? e : "falha ao carregar a biblioteca";
  }
  return h;
}

void* simbolo_da_biblioteca(void* biblioteca, const char* nome) { return dlsym(biblioteca, nome); }

// Every status counts as taken on this system.
bool cliente_aceitou(int) { return true; }

std::string via_do_leitor() { return "speech-dispatcher"; }

// Always false here, which the header reads as there being no system voice.
bool falar_no_sistema(const std::string&, bool) { return false; }

bool voz_do_sistema_ocupada() { return false; }

void usar_voz_do_sistema(bool) {}

// The session's end arrives as SIGTERM or SIGHUP (crash_posix.cpp).
void vigiar_fim_de_sessao() {}

bool console_proprio() { return false; }

void esperar_uma_tecla() {}

// The project's own client carries the rate to speech-dispatcher itself.
void definir_velocidade_do_sistema(int) {}

void definir_idioma_do_sistema(const std::string&) {}

bool faltou_voz_do_idioma_no_sistema() { return false; }

// open, read, write and close only: all async-signal-safe.
bool copiar_arquivo_no_sinal(const char* de, const char* para) {
  const int origem = ::open(de, O_RDONLY | O_CLOEXEC);
  if (origem < 0) return false;
  const int destino = ::open(para, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (destino < 0) {
    ::close(origem);
    return false;
  }
  bool ok = true;
  char bloco[4096];
  for (;;) {
    const ssize_t lidos = ::read(origem, bloco, sizeof bloco);
    // A read of zero bytes is the end of the source file.
    if (lidos == 0) break;
    if (lidos < 0) {
      ok = false;
      break;
    }
    // Writes may be short, so the rest of the block is retried until all of it is out; a write of
    // zero bytes counts as failure so the loop cannot spin.
    for (ssize_t feitos = 0; feitos < lidos;) {
      const ssize_t w = ::write(destino, bloco + feitos, static_cast<size_t>(lidos - feitos));
      if (w <= 0) {
        ok = false;
        break;
      }
      feitos += w;
    }
    if (!ok) break;
  }
  ::close(origem);
  ::close(destino);
  return ok;
}

namespace {

// An errno value becomes a kind the catalogue has words for; only unknown codes carry the system's
// message as `detalhe`, and a quota error counts as a full disk where EDQUOT exists.
FalhaDeEscrita falha_do_erro(int erro) {
  switch (erro) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return {FalhaDeEscrita::Tipo::DiscoCheio, {}};
    case EROFS: return {FalhaDeEscrita::Tipo::SomenteLeitura, {}};
    case EACCES:
    case EPERM: return {FalhaDeEscrita::Tipo::SemPermissao, {}};
    default: return {FalhaDeEscrita::Tipo::Outra, std::generic_category().message(erro)};
  }
}

// Every byte, through short writes; a simulated full disk takes what fits
// and then fails as the real one does.
int escrever_tudo(int fd, const char* dados, std::size_t n) {
  const std::size_t cabem = falhas_simuladas::bytes_que_cabem(n);
  for (std::size_t feitos = 0; feitos < cabem;) {
    const ssize_t w = ::write(fd, dados + feitos, cabem - feitos);
    if (w < 0) {
      // An interrupted write is retried from the same offset.
      if (errno == EINTR) continue;
      return errno;
    }
    feitos += static_cast<std::size_t>(w);
  }
  // If bytes_que_cabem gives 60 of 100 bytes, those 60 are written and ENOSPC is returned, as a
  // real full disk would.
  return cabem < n ? ENOSPC : 0;
}

int tmp_exclusivo(const fs::path& tmp) {
  // O_CREAT with O_EXCL fails on any name already present, and O_NOFOLLOW refuses a symbolic link.
  constexpr int MODO = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), MODO, 0644);
  // Left by a copy killed in the middle of a save (or planted: a link is
  // removed, never followed).
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), MODO, 0644);
  return fd;
}

}  // namespace

std::optional<FalhaDeEscrita> gravar_arquivo_inteiro(const fs::path& destino, const std::string& conteudo) {
  // A simulated read-only folder fails before anything on disk is touched.
  if (falhas_simuladas::em_pasta_somente_leitura(destino)) return falha_do_erro(EROFS);
  fs::path tmp = destino;
  tmp += ".tmp";
  const int fd = tmp_exclusivo(tmp);
  if (fd < 0) return falha_do_erro(errno);
  // Each step runs only if every earlier one succeeded and the first error is kept; the rename
  // comes after fsync, so `destino` never names content that has not reached the disk.
  int erro = escrever_tudo(fd, conteudo.data(), conteudo.size());
  if (!erro && ::fsync(fd) != 0) erro = errno;
  if (::close(fd) != 0 && !erro) erro = errno;
  if (!erro && ::rename(tmp.c_str(), destino.c_str()) != 0) erro = errno;
  // On any failure the temporary file is removed and the old `destino` is left untouched.
  if (erro) {
    ::unlink(tmp.c_str());
    return falha_do_erro(erro);
  }
  // The rename itself reaches the disk only with its folder.
  const fs::path pasta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
  const int dir = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Flushing the folder is best effort: its failure does not make the write fail.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

ArquivoDeLinhas::~ArquivoDeLinhas() { fechar(); }

std::optional<FalhaDeEscrita> ArquivoDeLinhas::abrir(const fs::path& arquivo) {
  // A file already open is closed first, so abrir can be called again.
  fechar();
  if (falhas_simuladas::em_pasta_somente_leitura(arquivo)) return falha_do_erro(EROFS);
  const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return falha_do_erro(errno);
  alca_ = fd;
  tamanho_ = 0;
  return std::nullopt;
}

std::optional<FalhaDeEscrita> ArquivoDeLinhas::escrever(const std::string& texto) {
  // Writing while closed gives the Outra kind with an empty detail.
  if (alca_ < 0) return FalhaDeEscrita{};
  const int fd = static_cast<int>(alca_);
  if (const int erro = escrever_tudo(fd, texto.data(), texto.size())) {
    // What went out of this text is taken back: the file ends where the
    // last whole line ended.
    if (::ftruncate(fd, static_cast<off_t>(tamanho_)) == 0)
      ::lseek(fd, static_cast<off_t>(tamanho_), SEEK_SET);
    return falha_do_erro(erro);
  }
  // tamanho_ counts the bytes of whole texts written: after texts of 10 and 5 bytes it is 15, and
  // a failed third text is cut back to 15.
  tamanho_ += texto.size();
  return std::nullopt;
}

void ArquivoDeLinhas::fechar() {
  if (alca_ >= 0) ::close(static_cast<int>(alca_));
  alca_ = -1;
}

bool ArquivoDeLinhas::aberto() const { return alca_ >= 0; }

std::optional<FalhaDeEscrita> pasta_gravavel(const fs::path& pasta) {
  if (falhas_simuladas::e_a_pasta_somente_leitura(pasta)) return falha_do_erro(EROFS);
  // AT_EACCESS checks the effective ids; adding entries needs write permission, and reaching them
  // needs search permission.
  if (faccessat(AT_FDCWD, pasta.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
  return falha_do_erro(errno);
}

namespace {
int g_trava = -1;
}

bool travar_pasta_de_dados(const fs::path& pasta) {
  // Any lock this process already holds is released first, since a second descriptor of the same
  // file would be refused by its own flock.
  soltar_pasta_de_dados();
  const fs::path arquivo = pasta / ".trava";
  int fd = falhas_simuladas::e_a_pasta_somente_leitura(pasta)
               ? -1
               : ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A read-only folder still has the lock of a copy that made it before.
  if (fd < 0) fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  // No lock file can be opened at all, so the folder goes unguarded.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool outra_copia = errno == EWOULDBLOCK;
    ::close(fd);
    // Only EWOULDBLOCK means another copy holds the lock; any other flock error lets the game
    // start.
    return !outra_copia;
  }
  g_trava = fd;
  return true;
}

void soltar_pasta_de_dados() {
  if (g_trava >= 0) ::close(g_trava);
  g_trava = -1;
}

// These values go into falhas_simuladas, which the write functions above consult.
void simular_espaco_livre(std::optional<std::uint64_t> bytes) { falhas_simuladas::espaco_livre = bytes; }
void simular_pasta_somente_leitura(std::optional<fs::path> pasta) {
  falhas_simuladas::pasta_somente_leitura = std::move(pasta);
}

}  // namespace ulvarim
