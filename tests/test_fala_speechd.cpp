// Linux speech library: what speech-dispatcher receives over SSIP, and what is
// printed when it cannot be reached. The library is loaded with dlopen, as the
// game loads it, and talks to a small SSIP server that records every command.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apoio/apoio.h"
#include "config.h"
#include "constants.h"
#include "fala.h"
#include "fala_rota.h"
#include "plataforma.h"

namespace fs = std::filesystem;
using ulvarim::teste::PastaTemporaria;
using ulvarim::teste::ler_arquivo;

namespace {

// Guard against a broken library hanging the suite; nothing is measured.
constexpr auto GUARDA = std::chrono::seconds(20);

// How the test server behaves once a client connects.
enum class Modo {
  responder,  // a well-behaved speech-dispatcher
  calado,     // reads but never answers (a hung daemon)
};

// Speaks enough SSIP for libspeechd: answers each command with its success
// code and records the commands, a SPEAK as "SPEAK <text>".
class ServidorSsip {
 public:
  ServidorSsip(const fs::path& caminho, Modo modo, bool segurar)
      : caminho_(caminho), modo_(modo), liberado_(!segurar) {
    escuta_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof(a.sun_path), "%s", caminho.c_str());
    if (bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(escuta_, 4) != 0)
      throw std::runtime_error("servidor de teste: não foi possível escutar em " + caminho.string());
    if (pipe(parar_) != 0) throw std::runtime_error("servidor de teste: pipe");
    thread_ = std::thread([this] { servir(); });
  }

  ~ServidorSsip() { desligar(); }

  // Stops serving: the client's connection drops and nobody listens any more.
  void desligar() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> t(m_);
      liberado_ = true;
    }
    cv_.notify_all();
    [[maybe_unused]] auto n = write(parar_[1], "x", 1);
    thread_.join();
    close(escuta_);
    close(parar_[0]);
    close(parar_[1]);
    fs::remove(caminho_);
  }

  // A held server lets clients connect but answers nothing until released, so
  // the library stays "connecting" for as long as the test needs.
  void liberar() {
    {
      std::lock_guard<std::mutex> t(m_);
      liberado_ = true;
    }
    cv_.notify_all();
  }

  std::vector<std::string> comandos() const {
    std::lock_guard<std::mutex> t(m_);
    return comandos_;
  }

  // Only the CANCEL and SPEAK commands, in order.
  std::vector<std::string> falas_e_cancelamentos() const {
    std::vector<std::string> r;
    for (const auto& c : comandos())
      if (c.rfind("SPEAK ", 0) == 0 || c.rfind("CANCEL", 0) == 0) r.push_back(c);
    return r;
  }

  bool esperar(const std::function<bool(const std::vector<std::string>&)>& pronto) const {
    std::unique_lock<std::mutex> t(m_);
    return cv_.wait_for(t, GUARDA, [&] { return pronto(comandos_); });
  }

  bool esperar_comando(const std::string& c) const {
    return esperar([&](const auto& v) { return std::find(v.begin(), v.end(), c) != v.end(); });
  }

  // The languages of the voices the server offers when asked for its list;
  // without a call it answers that it does not know the command, as a module
  // that cannot list its voices would.
  void oferecer_vozes(std::vector<std::string> linguas) {
    std::lock_guard<std::mutex> t(m_);
    vozes_ = std::move(linguas);
  }

 private:
  void registrar(std::string c) {
    {
      std::lock_guard<std::mutex> t(m_);
      comandos_.push_back(std::move(c));
    }
    cv_.notify_all();
  }

  // Reads one line ending in CR LF; false when the client is gone or the
  // server is asked to stop.
  bool ler_linha(int fd, std::string& buf, std::string& linha) {
    while (true) {
      auto fim = buf.find("\r\n");
      if (fim != std::string::npos) {
        linha = buf.substr(0, fim);
        buf.erase(0, fim + 2);
        return true;
      }
      pollfd p[2] = {{fd, POLLIN, 0}, {parar_[0], POLLIN, 0}};
      if (poll(p, 2, -1) < 0) return false;
      if (p[1].revents) return false;
      char bloco[4096];
      ssize_t n = read(fd, bloco, sizeof(bloco));
      if (n <= 0) return false;
      buf.append(bloco, static_cast<size_t>(n));
    }
  }

  void responder(int fd, const std::string& r) {
    std::string s = r + "\r\n";
    std::lock_guard<std::mutex> t(envio_);
    [[maybe_unused]] auto n = send(fd, s.data(), s.size(), MSG_NOSIGNAL);
  }

 public:
  // Tells the client, as speech-dispatcher does once a message has been
  // spoken, that every message so far ended.
  void acabar() {
    std::vector<int> ids;
    int fd = -1;
    {
      std::lock_guard<std::mutex> t(m_);
      ids.swap(ditos_);
      fd = fd_;
    }
    for (int id : ids)
      responder(fd, "702-" + std::to_string(id) + "\r\n702-1\r\n702 END");
  }

 private:

  void atender(int fd) {
    std::string buf, linha;
    int id = 0;
    while (ler_linha(fd, buf, linha)) {
      if (modo_ == Modo::calado) {
        registrar(linha);
        continue;
      }
      std::string cmd = linha;
      for (auto& ch : cmd) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (cmd == "SPEAK") {
        responder(fd, "230 OK RECEIVING DATA");
        std::string texto, parte;
        bool primeira = true;
        while (true) {
          if (!ler_linha(fd, buf, parte)) return;
          if (parte == ".") break;
          if (parte.rfind("..", 0) == 0) parte.erase(0, 1);  // SSIP dot-stuffing
          if (!primeira) texto += "\n";
          texto += parte;
          primeira = false;
        }
        registrar("SPEAK " + texto);
        ++id;
        {
          std::lock_guard<std::mutex> t(m_);
          fd_ = fd;
          ditos_.push_back(id);
        }
        responder(fd, "225-" + std::to_string(id) + "\r\n225 OK MESSAGE QUEUED");
        continue;
      }
      registrar(linha);
      if (cmd == "LIST SYNTHESIS_VOICES") {
        std::optional<std::vector<std::string>> vozes;
        {
          std::lock_guard<std::mutex> t(m_);
          vozes = vozes_;
        }
        if (!vozes) {
          responder(fd, "300 ERR UNKNOWN COMMAND");
          continue;
        }
        std::string r;
        for (const std::string& l : *vozes) r += "249-voz " + l + "\t" + l + "\tnone\r\n";
        responder(fd, r + "249 OK VOICE LIST SENT");
        continue;
      }
      if (cmd.rfind("SET SELF CLIENT_NAME", 0) == 0) responder(fd, "208 OK CLIENT NAME SET");
      else if (cmd.rfind("SET SELF PRIORITY", 0) == 0) responder(fd, "202 OK PRIORITY SET");
      else if (cmd.rfind("SET SELF LANGUAGE", 0) == 0) responder(fd, "201 OK LANGUAGE SET");
      else if (cmd.rfind("SET", 0) == 0) responder(fd, "203 OK SET");
      else if (cmd.rfind("CANCEL", 0) == 0) responder(fd, "213 OK CANCELED");
      else if (cmd == "QUIT") {
        responder(fd, "231 HAPPY HACKING");
        return;
      } else responder(fd, "300 ERR UNKNOWN COMMAND");
    }
  }

  void servir() {
    while (true) {
      pollfd p[2] = {{escuta_, POLLIN, 0}, {parar_[0], POLLIN, 0}};
      if (poll(p, 2, -1) < 0 || p[1].revents) return;
      {
        std::unique_lock<std::mutex> t(m_);
        cv_.wait(t, [this] { return liberado_; });
      }
      int fd = accept(escuta_, nullptr, nullptr);
      if (fd < 0) return;
      atender(fd);
      close(fd);
    }
  }

  fs::path caminho_;
  Modo modo_;
  int escuta_ = -1;
  int parar_[2] = {-1, -1};
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  bool liberado_;
  std::vector<std::string> comandos_;
  // The connection and the messages spoken and not yet told ended.
  int fd_ = -1;
  std::vector<int> ditos_;
  std::mutex envio_;
  std::optional<std::vector<std::string>> vozes_;
  std::thread thread_;
};

using Falar = int (*)(const wchar_t*);
using Cancelar = int (*)();
using DefinirIdioma = int (*)(const char*, const wchar_t*);

// A fresh copy of the built library per load, so each test gets its own
// connection and its own queue (the library is never unloaded).
struct Biblioteca {
  Falar falar = nullptr;
  Cancelar cancelar = nullptr;
  DefinirIdioma definir_idioma = nullptr;

  explicit Biblioteca(const fs::path& pasta) {
    static std::atomic<int> contador{0};
    const char* build = std::getenv("ULVARIM_BUILD");
    if (!build) throw std::runtime_error("ULVARIM_BUILD não definido");
    fs::path origem = fs::path(build) / "library" / "nvdaControllerClient64.dll";
    fs::path copia = pasta / ("fala_" + std::to_string(contador++) + ".dll");
    fs::copy_file(origem, copia);
    void* h = dlopen(copia.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error(std::string("dlopen: ") + dlerror());
    falar = reinterpret_cast<Falar>(dlsym(h, "nvdaController_speakText"));
    cancelar = reinterpret_cast<Cancelar>(dlsym(h, "nvdaController_cancelSpeech"));
    definir_idioma = reinterpret_cast<DefinirIdioma>(dlsym(h, "ulvarim_definirIdioma"));
    if (!falar || !cancelar || !definir_idioma) throw std::runtime_error("símbolos ausentes");
  }

  // What the game's falar() does with the library.
  void dizer(const std::wstring& texto, bool interromper) const {
    if (interromper) cancelar();
    falar(texto.c_str());
  }
};

// Standard output into a file for the lifetime of the object.
class CapturaSaida {
 public:
  explicit CapturaSaida(const fs::path& arquivo) : arquivo_(arquivo) {
    std::fflush(stdout);
    salvo_ = dup(1);
    int fd = open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    close(fd);
  }
  ~CapturaSaida() { restaurar(); }
  void restaurar() {
    if (salvo_ < 0) return;
    std::fflush(stdout);
    dup2(salvo_, 1);
    close(salvo_);
    salvo_ = -1;
  }
  std::string texto() const { return ler_arquivo(arquivo_); }
  // Waits until the captured output holds at least `linhas` lines.
  bool esperar_linhas(size_t linhas) const {
    auto limite = std::chrono::steady_clock::now() + GUARDA;
    while (std::chrono::steady_clock::now() < limite) {
      std::string t = texto();
      if (static_cast<size_t>(std::count(t.begin(), t.end(), '\n')) >= linhas) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  fs::path arquivo_;
  int salvo_ = -1;
};

class FalaSpeechd : public ::testing::Test {
 protected:
  void apontar_para(const fs::path& socket) {
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket.string()).c_str(), 1);
  }
  fs::path socket() const { return pasta_.caminho() / "ssip.sock"; }
  PastaTemporaria pasta_;
};

// The sentinel goes last and queued: once it arrives, everything said before
// it has arrived too, and nothing unexpected can trail behind.
const std::wstring SENTINELA = L"fim do teste";

struct Passo {
  std::wstring texto;
  bool interromper;
};

struct CasoSequencia {
  const char* nome;
  std::vector<Passo> ao_conectar;   // handed over while the connection is not up yet
  std::vector<std::string> antes;   // what the server must see of those
  std::vector<Passo> conectado;     // handed over once `antes` has arrived
  std::vector<std::string> depois;  // what the server must then see
};

void PrintTo(const CasoSequencia& c, std::ostream* os) { *os << c.nome; }

class SequenciaSsip : public FalaSpeechd, public ::testing::WithParamInterface<CasoSequencia> {};

TEST_P(SequenciaSsip, ComandosChegamNaOrdemDoJogo) {
  const CasoSequencia& caso = GetParam();
  ServidorSsip servidor(socket(), Modo::responder, /*segurar=*/true);
  apontar_para(socket());
  Biblioteca lib(pasta_.caminho());

  for (const auto& p : caso.ao_conectar) lib.dizer(p.texto, p.interromper);
  servidor.liberar();
  ASSERT_TRUE(servidor.esperar([n = caso.antes.size()](const auto& v) {
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [](const std::string& c) {
             return c.rfind("SPEAK ", 0) == 0 || c.rfind("CANCEL", 0) == 0;
           })) >= n;
  })) << "a conexão nunca entregou os textos guardados";

  for (const auto& p : caso.conectado) lib.dizer(p.texto, p.interromper);
  lib.dizer(SENTINELA, false);
  ASSERT_TRUE(servidor.esperar_comando("SPEAK fim do teste"));

  std::vector<std::string> esperado = caso.antes;
  esperado.insert(esperado.end(), caso.depois.begin(), caso.depois.end());
  esperado.push_back("SPEAK fim do teste");
  EXPECT_EQ(servidor.falas_e_cancelamentos(), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SequenciaSsip,
    ::testing::Values(
        CasoSequencia{"interrompendo_cancela_antes",
                      {{L"Sistema iniciado.", true}},
                      {"CANCEL SELF", "SPEAK Sistema iniciado."},
                      {{L"Jogar", true}},
                      {"CANCEL SELF", "SPEAK Jogar"}},
        CasoSequencia{"sem_interromper_so_entra_na_fila",
                      {{L"Menu principal. Bem-vindo, Vigia.", true}, {L"Jogar", false}},
                      {"CANCEL SELF", "SPEAK Menu principal. Bem-vindo, Vigia.", "SPEAK Jogar"},
                      {{L"Configurações", false}, {L"Sair", false}},
                      {"SPEAK Configurações", "SPEAK Sair"}},
        CasoSequencia{"guardados_antes_da_conexao_saem_em_ordem",
                      {{L"um", false}, {L"dois", false}, {L"três", false}},
                      {"SPEAK um", "SPEAK dois", "SPEAK três"},
                      {},
                      {}},
        CasoSequencia{"cancelar_antes_da_conexao_descarta_os_guardados",
                      {{L"um", false}, {L"dois", false}, {L"três", true}},
                      {"CANCEL SELF", "SPEAK três"},
                      {},
                      {}},
        CasoSequencia{"acentos_e_fora_do_plano_basico_em_utf8",
                      {{L"Ação: você está à frente do portão, pinguim 🐕", true}},
                      {"CANCEL SELF", "SPEAK Ação: você está à frente do portão, pinguim 🐕"},
                      {{L"Ç Ã É Ü ñ", false}},
                      {"SPEAK Ç Ã É Ü ñ"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FalaSpeechd, CadaTextoVaiComPrioridadeDeMensagemEmPortugues) {
  ServidorSsip servidor(socket(), Modo::responder, false);
  apontar_para(socket());
  Biblioteca lib(pasta_.caminho());
  lib.dizer(L"um", true);
  lib.dizer(L"dois", false);
  ASSERT_TRUE(servidor.esperar_comando("SPEAK dois"));

  auto cmds = servidor.comandos();
  std::vector<std::string> maiusc;
  for (auto c : cmds) {
    for (auto& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    maiusc.push_back(c);
  }
  ASSERT_FALSE(maiusc.empty());
  EXPECT_EQ(maiusc.front().rfind("SET SELF CLIENT_NAME", 0), 0u) << cmds.front();
  size_t falas = 0;
  std::string idioma, prioridade;
  for (const auto& c : maiusc) {
    if (c.rfind("SET SELF LANGUAGE ", 0) == 0) idioma = c.substr(18);
    if (c.rfind("SET SELF PRIORITY ", 0) == 0) prioridade = c.substr(18);
    if (c.rfind("SPEAK ", 0) == 0) {
      ++falas;
      EXPECT_EQ(idioma.rfind("PT", 0), 0u) << "idioma antes de " << c << ": " << idioma;
      EXPECT_EQ(prioridade, "MESSAGE") << "prioridade antes de " << c;
    }
  }
  EXPECT_EQ(falas, 2u);
}

// The voice speaks the game's language: each text goes after the language it
// was handed over in, set once per change, Brazilian Portuguese unless the
// game says otherwise.
TEST_F(FalaSpeechd, CadaTextoVaiNoIdiomaDoJogo) {
  ServidorSsip servidor(socket(), Modo::responder, false);
  apontar_para(socket());
  Biblioteca lib(pasta_.caminho());
  struct Passo {
    const char* idioma;  // nullptr: not set before this text
    std::wstring texto;
  };
  const Passo passos[] = {
      {nullptr, L"Idioma"},
      {"en", L"Language: English."},
      {nullptr, L"Settings help."},
      {"en", L"Back"},
      {"pt-BR", L"Idioma: Português (Brasil)."},
      {nullptr, SENTINELA},
  };
  for (const Passo& p : passos) {
    if (p.idioma) lib.definir_idioma(p.idioma, L"");
    lib.dizer(p.texto, false);
  }
  ASSERT_TRUE(servidor.esperar_comando("SPEAK fim do teste"));
  std::vector<std::string> idiomas_e_falas;
  for (std::string c : servidor.comandos()) {
    if (c.rfind("SPEAK ", 0) == 0) idiomas_e_falas.push_back(c);
    for (auto& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (c.rfind("SET SELF LANGUAGE ", 0) == 0) idiomas_e_falas.push_back(c);
  }
  EXPECT_EQ(idiomas_e_falas,
            (std::vector<std::string>{"SET SELF LANGUAGE PT-BR", "SPEAK Idioma", "SET SELF LANGUAGE EN",
                                      "SPEAK Language: English.", "SPEAK Settings help.", "SPEAK Back",
                                      "SET SELF LANGUAGE PT-BR", "SPEAK Idioma: Português (Brasil).",
                                      "SPEAK fim do teste"}));
}

// A language speech-dispatcher has no voice for is read with another
// language's sounds: the game's note says so, printed once per language, and
// only where the voice module lists its voices.
TEST_F(FalaSpeechd, SemVozDoIdiomaImprimeOAvisoUmaVez) {
  struct Caso {
    const char* nome;
    std::optional<std::vector<std::string>> vozes;
    std::string impresso;
  };
  const Caso casos[] = {
      {"both languages", std::vector<std::string>{"pt-BR", "en-GB", "af"}, ""},
      {"Portuguese only", std::vector<std::string>{"pt", "pt-BR", "af"}, "no English voice\n"},
      {"English only", std::vector<std::string>{"en-us", "es"}, "sem voz em português\n"},
      {"a module that lists no voices", std::nullopt, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path sock = pasta_.caminho() / (std::string(c.nome).substr(0, 4) + ".sock");
    ServidorSsip servidor(sock, Modo::responder, false);
    if (c.vozes) servidor.oferecer_vozes(*c.vozes);
    apontar_para(sock);
    CapturaSaida saida(pasta_.caminho() / "saida.txt");
    Biblioteca lib(pasta_.caminho());
    for (const char* idioma : {"pt-BR", "en", "pt-BR", "en"}) {
      lib.definir_idioma(idioma, std::string(idioma) == "en" ? L"no English voice" : L"sem voz em português");
      lib.dizer(L"texto", false);
    }
    lib.dizer(SENTINELA, false);
    const bool chegou = servidor.esperar_comando("SPEAK fim do teste");
    saida.restaurar();
    ASSERT_TRUE(chegou);
    EXPECT_EQ(saida.texto(), c.impresso);
  }
}

TEST_F(FalaSpeechd, SemServidorCadaTextoViraUmaLinhaNaSaida) {
  apontar_para(socket());  // nothing listens there
  CapturaSaida saida(pasta_.caminho() / "saida.txt");
  Biblioteca lib(pasta_.caminho());
  lib.dizer(L"Sistema iniciado.", true);
  lib.dizer(L"Jogar", false);
  lib.dizer(L"", false);
  lib.dizer(L"ação à vista", true);
  bool impressos = saida.esperar_linhas(4);
  // Once the library knows nobody listens, it prints before returning.
  int fala = lib.falar(L"Sair");
  int cancela = lib.cancelar();
  std::string texto = saida.texto();
  saida.restaurar();
  ASSERT_TRUE(impressos) << texto;
  EXPECT_NE(fala, 0);
  EXPECT_NE(cancela, 0);
  EXPECT_EQ(texto, "Sistema iniciado.\nJogar\n\nação à vista\nSair\n");
}

TEST_F(FalaSpeechd, TextoNuloERecusadoSemDerrubarNada) {
  apontar_para(socket());
  CapturaSaida saida(pasta_.caminho() / "saida.txt");
  Biblioteca lib(pasta_.caminho());
  EXPECT_NE(lib.falar(nullptr), 0);
  lib.dizer(L"depois", false);
  bool impresso = saida.esperar_linhas(1);
  std::string texto = saida.texto();
  saida.restaurar();
  ASSERT_TRUE(impresso) << texto;
  EXPECT_EQ(texto, "depois\n");
}

TEST_F(FalaSpeechd, DaemonQueSomeNoMeioDoJogoNaoPerdeTexto) {
  auto servidor = std::make_unique<ServidorSsip>(socket(), Modo::responder, false);
  apontar_para(socket());
  CapturaSaida saida(pasta_.caminho() / "saida.txt");
  Biblioteca lib(pasta_.caminho());
  lib.dizer(L"um", true);
  ASSERT_TRUE(servidor->esperar_comando("SPEAK um"));
  servidor.reset();  // the connection drops and nobody listens any more
  lib.dizer(L"dois", false);
  lib.dizer(L"três", false);
  bool impressos = saida.esperar_linhas(2);
  std::string texto = saida.texto();
  saida.restaurar();
  ASSERT_TRUE(impressos) << texto;
  EXPECT_EQ(texto, "dois\ntrês\n");
}

// A daemon that accepts and never answers must not hold up the game: the
// texts are handed over without waiting, the process still quits, and what the
// daemon never took is printed on the way out.
TEST_F(FalaSpeechd, SaidaDoJogoNaoEsperaDaemonTravado) {
  ServidorSsip servidor(socket(), Modo::calado, false);
  fs::path arquivo = pasta_.caminho() / "sonda.txt";
  std::string lib = std::string(std::getenv("ULVARIM_BUILD")) + "/library/nvdaControllerClient64.dll";
  std::string endereco = "unix_socket:" + socket().string();
  std::fflush(stdout);
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    int fd = open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    close(fd);
    setenv("SPEECHD_ADDRESS", endereco.c_str(), 1);
    execl(FALA_SONDA, FALA_SONDA, lib.c_str(), "Saindo.", "Até logo.", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  pid_t r = 0;
  auto limite = std::chrono::steady_clock::now() + GUARDA;
  while ((r = waitpid(filho, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (r == 0) {
    kill(filho, SIGKILL);
    waitpid(filho, &status, 0);
    FAIL() << "o processo não terminou: a saída ficou presa no daemon travado";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ler_arquivo(arquivo), "Saindo.\nAté logo.\n");
  EXPECT_TRUE(servidor.esperar([](const auto& v) {
    return !v.empty() && v.front().rfind("SET SELF CLIENT_NAME", 0) == 0;
  })) << "a biblioteca nem chegou a falar com o daemon";
}

// Whether texts reach speech-dispatcher, as the game asks it to tell the
// player which voice is in use: still trying while the daemon keeps it
// waiting, speaking once it answers, printing when nobody listens.
TEST_F(FalaSpeechd, EstadoDizSeOSpeechDispatcherFala) {
  using Estado = int (*)(int);
  auto carregar = [this](const char* nome) {
    fs::path copia = pasta_.caminho() / nome;
    fs::copy_file(fs::path(std::getenv("ULVARIM_BUILD")) / "library" / "nvdaControllerClient64.dll", copia);
    void* h = dlopen(copia.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(h, nullptr) << dlerror();
    return std::make_pair(reinterpret_cast<Falar>(dlsym(h, "nvdaController_speakText")),
                          reinterpret_cast<Estado>(dlsym(h, "ulvarim_estadoDaFala")));
  };
  {
    ServidorSsip servidor(socket(), Modo::responder, /*segurar=*/true);
    apontar_para(socket());
    auto [falar, estado] = carregar("segurado.dll");
    ASSERT_TRUE(falar && estado);
    falar(L"Sistema iniciado.");
    EXPECT_EQ(estado(50), 2) << "the daemon has not answered yet";
    servidor.liberar();
    EXPECT_EQ(estado(20000), 0);
    EXPECT_TRUE(servidor.esperar_comando("SPEAK Sistema iniciado."));
  }
  fs::path ninguem = pasta_.caminho() / "ninguem.sock";
  apontar_para(ninguem);
  CapturaSaida saida(pasta_.caminho() / "saida.txt");
  auto [falar, estado] = carregar("sozinho.dll");
  ASSERT_TRUE(falar && estado);
  falar(L"Sistema iniciado.");
  const int sem_servidor = estado(20000);
  saida.restaurar();
  EXPECT_EQ(sem_servidor, 1);
}

// speech-dispatcher says when each message ended: the library tells the game
// whether the voice is still speaking.
TEST_F(FalaSpeechd, DizSeAVozAindaFala) {
  using Ocupada = int (*)();
  ServidorSsip servidor(socket(), Modo::responder, /*segurar=*/false);
  apontar_para(socket());
  fs::path copia = pasta_.caminho() / "avisos.dll";
  fs::copy_file(fs::path(std::getenv("ULVARIM_BUILD")) / "library" / "nvdaControllerClient64.dll", copia);
  void* h = dlopen(copia.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  auto falar = reinterpret_cast<Falar>(dlsym(h, "nvdaController_speakText"));
  auto ocupada = reinterpret_cast<Ocupada>(dlsym(h, "ulvarim_vozOcupada"));
  auto estado = reinterpret_cast<int (*)(int)>(dlsym(h, "ulvarim_estadoDaFala"));
  ASSERT_TRUE(falar && ocupada && estado);
  falar(L"Sistema iniciado.");
  ASSERT_EQ(estado(20000), 0);
  ASSERT_TRUE(servidor.esperar_comando("SPEAK Sistema iniciado."));
  auto ate = [&](int esperado) {
    const auto fim = std::chrono::steady_clock::now() + GUARDA;
    while (ocupada() != esperado && std::chrono::steady_clock::now() < fim)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ocupada();
  };
  EXPECT_EQ(ate(1), 1) << "spoken, not yet ended";
  servidor.acabar();
  EXPECT_EQ(ate(0), 0) << "the end was told";
}

// The game's own speech through this library: the NVDA entry names
// speech-dispatcher while it answers, and the terminal when nobody listens.
TEST_F(FalaSpeechd, OJogoNomeiaAVozQueUsa) {
  using namespace ulvarim;
  struct Caso {
    const char* nome;
    bool servidor;
    const char* esperado;
  };
  const Caso casos[] = {
      {"speech-dispatcher answers", true, "NVDA: ligado; fala pelo speech-dispatcher"},
      {"nobody listens", false, "NVDA: ligado, mas sem voz; texto no terminal"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria base;
    unsetenv("APPDATA");
    configurar_caminhos(texto_de(base.caminho()));
    inicializar_config();
    fs::create_directories(LIBRARY_DIR);
    fs::copy_file(fs::path(std::getenv("ULVARIM_BUILD")) / "library" / "nvdaControllerClient64.dll",
                  fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll");
    const fs::path sock = base.caminho() / "ssip.sock";
    std::unique_ptr<ServidorSsip> servidor;
    if (c.servidor) servidor = std::make_unique<ServidorSsip>(sock, Modo::responder, false);
    apontar_para(sock);
    CapturaSaida saida(base.caminho() / "saida.txt");
    inicializar_nvda();
    falar("Sistema iniciado.");
    const std::string rota = descrever_rota_da_fala();
    saida.restaurar();
    EXPECT_EQ(rota, c.esperado);
    if (servidor)
      EXPECT_TRUE(servidor->esperar_comando("SPEAK Sistema iniciado."));
    else
      EXPECT_TRUE(saida.esperar_linhas(1)) << saida.texto();
  }
}

// The game hands its language to its own voice as the player switches it,
// so English is not read by the Brazilian voice.
TEST_F(FalaSpeechd, OJogoFalaNoIdiomaEscolhido) {
  using namespace ulvarim;
  PastaTemporaria base;
  unsetenv("APPDATA");
  configurar_caminhos(texto_de(base.caminho()));
  inicializar_config();
  fs::create_directories(LIBRARY_DIR);
  fs::copy_file(fs::path(std::getenv("ULVARIM_BUILD")) / "library" / "nvdaControllerClient64.dll",
                fs::path(LIBRARY_DIR) / "nvdaControllerClient64.dll");
  const fs::path sock = base.caminho() / "ssip.sock";
  ServidorSsip servidor(sock, Modo::responder, false);
  apontar_para(sock);
  inicializar_nvda();
  falar("Sistema iniciado.");
  definir_idioma(Idioma::En);
  falar("Settings help.");
  definir_idioma(Idioma::PtBR);
  falar("Ajuda das configurações.");
  ASSERT_TRUE(servidor.esperar_comando("SPEAK Ajuda das configurações."));
  std::vector<std::string> vistos;
  for (const std::string& c : servidor.comandos())
    if (c.rfind("SPEAK ", 0) == 0 || c.rfind("SET self LANGUAGE", 0) == 0 ||
        c.rfind("SET SELF LANGUAGE", 0) == 0)
      vistos.push_back(c.rfind("SPEAK ", 0) == 0 ? c : "LANGUAGE " + c.substr(18));
  EXPECT_EQ(vistos, (std::vector<std::string>{"LANGUAGE pt-BR", "SPEAK Sistema iniciado.", "LANGUAGE en",
                                              "SPEAK Settings help.", "LANGUAGE pt-BR",
                                              "SPEAK Ajuda das configurações."}));
}

}  // namespace
