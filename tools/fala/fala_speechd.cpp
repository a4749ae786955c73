// Speech on Linux: the screen reader's controller client, standing on speech-dispatcher.
//
// The game loads this file as library/nvdaControllerClient64.dll and calls the
// same two functions it calls on Windows. A background thread owns the one
// connection to speech-dispatcher, so the game's frame only ever takes a lock
// and appends to a queue. When speech-dispatcher cannot be reached, every text
// is printed as its own flushed line on standard output instead.
#include <fcntl.h>
#include <libspeechd.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#define ULVARIM_EXPORTAR extern "C" __attribute__((visibility("default")))

namespace {

// speech-dispatcher tells, in its threaded mode, when each message of ours
// ended or was cut off; ids grow, so the newest said and the newest finished
// tell whether the voice is still speaking. Written by libspeechd's thread.
std::atomic<std::size_t> g_ultima_dita{0};
std::atomic<std::size_t> g_ultima_acabada{0};

void ao_acabar(std::size_t id, std::size_t, SPDNotificationType) {
  std::size_t atual = g_ultima_acabada.load();
  while (id > atual && !g_ultima_acabada.compare_exchange_weak(atual, id)) {
  }
}

// A text is "kept for speech" while it waits in the queue; speech-dispatcher
// gets it from the worker, in the order the game handed it over.
struct Pedido {
  bool cancelar = false;
  std::string texto;
  // Cut off by a cancel before the connection came up: not for speech, but
  // still printed if speech-dispatcher turns out to be unreachable.
  bool descartado = false;
  // The rate the game asked for when it handed the text over (none: the
  // voice's own default, never set).
  std::optional<int> taxa;
  // The game's language when it handed the text over ("pt-BR", "en").
  std::string idioma;
};

enum class Estado { conectando, conectado, sem_servidor };

// While speech-dispatcher is away the worker looks for it again now and then,
// so a daemon started (or restarted) during play is picked up.
constexpr auto INTERVALO_RECONEXAO = std::chrono::seconds(3);
// At exit the worker gets this long to hand over what is left; a hung daemon
// must not keep the game from closing.
constexpr auto PRAZO_SAIDA = std::chrono::milliseconds(1500);

void imprimir(const std::string& texto) {
  // One write per line, flushed at once: a player may pipe standard output
  // into another speech program.
  std::string linha = texto;
  linha.push_back('\n');
  std::fwrite(linha.data(), 1, linha.size(), stdout);
  std::fflush(stdout);
}

void anexar_utf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// wchar_t is UTF-32 here; a build where it is UTF-16 gets its pairs joined.
std::string para_utf8(const wchar_t* w) {
  std::string out;
  for (; *w; ++w) {
    char32_t cp = static_cast<char32_t>(*w);
    if constexpr (sizeof(wchar_t) == 2) {
      if (cp >= 0xD800 && cp <= 0xDBFF && w[1] >= 0xDC00 && w[1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(w[1]) - 0xDC00);
        ++w;
      }
    }
    anexar_utf8(out, cp);
  }
  return out;
}

class Fala {
 public:
  // Called on the game's thread: reads the environment there, never in the
  // worker, so the worker does not race anyone's setenv.
  void iniciar() {
    std::lock_guard<std::mutex> trava(m_);
    if (iniciado_) return;
    iniciado_ = true;
    char* erro = nullptr;
    endereco_ = spd_get_default_address(&erro);
    std::free(erro);
    // An address chosen by hand names a daemon someone else runs.
    autospawn_ = std::getenv("SPEECHD_ADDRESS") == nullptr;
    const char* cmd = std::getenv("SPEECHD_CMD");
    comando_daemon_ = cmd && *cmd ? cmd : "speech-dispatcher";
    trabalhador_ = std::thread([this] { trabalhar(); });
  }

  int falar(std::string texto) {
    std::unique_lock<std::mutex> trava(m_);
    if (estado_ == Estado::sem_servidor && fila_.empty()) {
      imprimir(texto);
      return 1;
    }
    fila_.push_back({false, std::move(texto), false, taxa_, idioma_});
    cv_.notify_all();
    return 0;
  }

  void definir_taxa(int taxa) {
    std::lock_guard<std::mutex> trava(m_);
    taxa_ = std::clamp(taxa, -100, 100);
  }

  // The texts handed over from now on are in this language; `aviso` is
  // printed once if speech-dispatcher turns out to have no voice for it.
  void definir_idioma(std::string idioma, std::string aviso) {
    std::lock_guard<std::mutex> trava(m_);
    idioma_ = std::move(idioma);
    avisos_[idioma_] = std::move(aviso);
  }

  int cancelar() {
    std::unique_lock<std::mutex> trava(m_);
    // Whatever has not reached speech-dispatcher yet is dropped here, so a
    // burst of interrupting texts only ever speaks the last one. Until the
    // connection is known to work the texts stay, marked, for standard output.
    if (estado_ == Estado::conectando) {
      std::erase_if(fila_, [](const Pedido& p) { return p.cancelar; });
      for (auto& p : fila_) p.descartado = true;
    } else {
      fila_.clear();
    }
    if (estado_ == Estado::sem_servidor) return 1;
    fila_.push_back({true, {}, false, std::nullopt, {}});
    cv_.notify_all();
    return 0;
  }

  // 0 while texts go to speech-dispatcher, 1 while they are printed, 2 while
  // the first connection is still being tried after `espera` (the daemon may
  // be starting).
  int estado(std::chrono::milliseconds espera) {
    std::unique_lock<std::mutex> trava(m_);
    cv_.wait_for(trava, espera, [this] { return estado_ != Estado::conectando; });
    if (estado_ == Estado::conectando) return 2;
    return estado_ == Estado::conectado ? 0 : 1;
  }

  void encerrar() {
    std::unique_lock<std::mutex> trava(m_);
    if (!iniciado_ || encerrado_) return;
    encerrado_ = true;
    parar_ = true;
    cv_.notify_all();
    bool terminou = cv_.wait_for(trava, PRAZO_SAIDA, [this] { return terminou_; });
    if (!terminou) {
      // The worker is stuck inside libspeechd: whatever it did not send is
      // printed, and the thread is left behind for the process to end.
      despejar_fila();
      estado_ = Estado::sem_servidor;
      trava.unlock();
      trabalhador_.detach();
      return;
    }
    trava.unlock();
    trabalhador_.join();
  }

 private:
  // Caller holds the lock.
  void despejar_fila() {
    for (auto& p : fila_)
      if (!p.cancelar) imprimir(p.texto);
    fila_.clear();
  }

  // libspeechd leaks a little on every failed open, and the worker retries
  // for as long as the game runs; so a local socket is knocked on first.
  bool alguem_escuta() const {
    if (!endereco_) return false;  // no address to be found: libspeechd would fail the same way
    if (endereco_->method != SPD_METHOD_UNIX_SOCKET || !endereco_->unix_socket_name)
      return true;  // cannot tell from here: let libspeechd try
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (std::strlen(endereco_->unix_socket_name) >= sizeof(a.sun_path)) return true;
    std::strcpy(a.sun_path, endereco_->unix_socket_name);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    close(fd);
    return ok;
  }

  // What libspeechd's own autospawn does, with the daemon's chatter kept off
  // the game's standard output. "--spawn" returns once the daemon is ready, or
  // at once when the user disabled autospawn in its settings.
  void iniciar_daemon() const {
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    for (int fd : {0, 1, 2})
      posix_spawn_file_actions_addopen(&acoes, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::string cmd = comando_daemon_;
    std::string opcao = "--spawn";
    char* argv[] = {cmd.data(), opcao.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, cmd.c_str(), &acoes, nullptr, argv, environ) == 0) {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    posix_spawn_file_actions_destroy(&acoes);
  }

  SPDConnection* abrir(bool autospawn) {
    if (!alguem_escuta()) {
      if (!autospawn) return nullptr;
      iniciar_daemon();
      if (!alguem_escuta()) return nullptr;
    }
    char* erro = nullptr;
    SPDConnection* c = spd_open2("ulvarim", "fala", nullptr, SPD_MODE_THREADED, endereco_, 0, &erro);
    std::free(erro);
    if (!c) return nullptr;
    avisos_de_fim_ = pedir_avisos_de_fim(c);
    // A new connection has the voice's default rate and language until told
    // otherwise; the first text sets both.
    taxa_aplicada_.reset();
    idioma_aplicado_.clear();
    linguas_ = linguas_das_vozes(c);
    return c;
  }

  // speech-dispatcher's name for the game's language: Brazilian Portuguese,
  // or plain Portuguese where the module knows no Brazil; English.
  void aplicar_idioma(SPDConnection* c, const std::string& idioma) {
    if (idioma == "en") {
      spd_set_language(c, "en");
    } else if (spd_set_language(c, "pt-BR") != 0) {
      spd_set_language(c, "pt");
    }
    idioma_aplicado_ = idioma;
  }

  // The languages the voice module has voices for ("pt", "en", "af"...), or
  // nothing when it does not say. Asked once per connection, before any text,
  // while the module is idle: a module busy speaking may hold the answer
  // back. The list is read and split here (espeak-ng lists thirteen thousand
  // voices, which libspeechd's own reader takes a second of work to build).
  static std::optional<std::set<std::string>> linguas_das_vozes(SPDConnection* c) {
    char* resposta = nullptr;
    const int r = spd_execute_command_with_reply(c, "LIST SYNTHESIS_VOICES", &resposta);
    const std::string lista = resposta ? resposta : "";
    std::free(resposta);
    if (r != 0 || lista.find("249 ") == std::string::npos) return std::nullopt;
    std::set<std::string> linguas;
    // Lines "249-name<TAB>language<TAB>variant": a language "pt", "pt-BR", "en-GB".
    for (std::size_t p = 0; (p = lista.find('\t', p)) != std::string::npos;) {
      const std::size_t fim = lista.find_first_of("-_\t\r\n", ++p);
      std::string l = lista.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
      for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      linguas.insert(l);
      p = lista.find('\n', p);  // past the variant, to the next line
      if (p == std::string::npos) break;
    }
    return linguas;
  }

  // Without a voice of the language the module reads the texts with another
  // language's sounds: the game's note says so, once per language.
  void conferir_vozes(const std::string& idioma) {
    if (!linguas_ || !conferidos_.insert(idioma).second) return;
    if (linguas_->count(idioma.substr(0, idioma.find('-')))) return;
    std::string aviso;
    {
      std::lock_guard<std::mutex> trava(m_);
      auto it = avisos_.find(idioma);
      if (it != avisos_.end()) aviso = it->second;
    }
    if (!aviso.empty()) imprimir(aviso);
  }

  // The end and the cut of every message, told by libspeechd's thread.
  static bool pedir_avisos_de_fim(SPDConnection* c) {
    c->callback_end = ao_acabar;
    c->callback_cancel = ao_acabar;
    return spd_set_notification_on(c, SPD_END) == 0 && spd_set_notification_on(c, SPD_CANCEL) == 0;
  }

 public:
  // 1 while the voice is still saying (or about to say) a text of ours, 0 when
  // it said it has finished them all, -1 when it cannot tell.
  int voz_ocupada() {
    std::lock_guard<std::mutex> trava(m_);
    if (estado_ != Estado::conectado || !avisos_de_fim_) return -1;
    for (const Pedido& p : fila_)
      if (!p.cancelar && !p.descartado && !p.texto.empty()) return 1;
    return g_ultima_dita.load() > g_ultima_acabada.load() ? 1 : 0;
  }

 private:
  // Runs without the lock: it talks to speech-dispatcher and may wait on it.
  bool enviar(SPDConnection* c, const Pedido& p) {
    if (p.cancelar) return spd_cancel(c) == 0;
    // An empty text has nothing to say; the cancel before it already ran.
    if (p.texto.empty()) return true;
    const bool idioma_novo = p.idioma != idioma_aplicado_;
    if (idioma_novo) aplicar_idioma(c, p.idioma);
    if (p.taxa && p.taxa != taxa_aplicada_ && spd_set_voice_rate(c, *p.taxa) == 0) taxa_aplicada_ = p.taxa;
    const int id = spd_say(c, SPD_MESSAGE, p.texto.c_str());
    const bool ok = id >= 0;
    if (id > 0) g_ultima_dita = static_cast<std::size_t>(id);
    if (ok && idioma_novo) conferir_vozes(p.idioma);
    return ok;
  }

  void trabalhar() {
    // A write to a daemon that went away must fail, not kill the game.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    SPDConnection* c = abrir(autospawn_);
    std::unique_lock<std::mutex> trava(m_);
    estado_ = c ? Estado::conectado : Estado::sem_servidor;
    if (!c) despejar_fila();
    cv_.notify_all();

    while (true) {
      if (estado_ == Estado::conectado) {
        cv_.wait(trava, [this] { return parar_ || !fila_.empty(); });
        if (fila_.empty()) break;  // asked to stop, nothing left to say
        Pedido p = std::move(fila_.front());
        fila_.pop_front();
        if (p.descartado) continue;
        trava.unlock();
        bool ok = enviar(c, p);
        if (!ok) {
          // The daemon went away: one fresh attempt, then standard output.
          spd_close(c);
          c = abrir(false);
          ok = c && enviar(c, p);
          if (!ok && c) {
            spd_close(c);
            c = nullptr;
          }
        }
        trava.lock();
        if (!ok) {
          if (!p.cancelar) imprimir(p.texto);
          estado_ = Estado::sem_servidor;
          despejar_fila();
        }
      } else {
        if (cv_.wait_for(trava, INTERVALO_RECONEXAO, [this] { return parar_; })) break;
        trava.unlock();
        c = abrir(false);
        trava.lock();
        if (c) {
          estado_ = Estado::conectado;
          cv_.notify_all();
        }
      }
    }
    trava.unlock();
    if (c) spd_close(c);
    trava.lock();
    terminou_ = true;
    cv_.notify_all();
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Pedido> fila_;
  Estado estado_ = Estado::conectando;
  bool iniciado_ = false, encerrado_ = false, parar_ = false, terminou_ = false;
  bool autospawn_ = true;
  std::string comando_daemon_;
  SPDConnectionAddress* endereco_ = nullptr;
  std::thread trabalhador_;
  // Set by the game (under the lock); the worker's own record of what the
  // connection has.
  std::optional<int> taxa_;
  std::optional<int> taxa_aplicada_;
  // Whether this connection tells when each message ends.
  bool avisos_de_fim_ = false;
  // Portuguese until the game says otherwise (an older game never does).
  std::string idioma_ = "pt-BR";
  std::map<std::string, std::string> avisos_;
  // The worker's own: the connection's language, and the languages whose
  // voices were looked for already.
  std::string idioma_aplicado_;
  std::optional<std::set<std::string>> linguas_;
  std::set<std::string> conferidos_;
};

// Never freed: a worker left behind at exit may still be using it.
Fala& fala() {
  static Fala* f = new Fala;
  f->iniciar();
  return *f;
}

// At exit the worker says what is left and closes the connection.
struct Saida {
  ~Saida() {
    if (usada) fala().encerrar();
  }
  bool usada = false;
} g_saida;

}  // namespace

ULVARIM_EXPORTAR int nvdaController_speakText(const wchar_t* texto) {
  if (!texto) return 2;
  g_saida.usada = true;
  return fala().falar(para_utf8(texto));
}

// Not one of the screen reader's calls: whether the voice is still speaking
// (see voz_ocupada above). The game asks it only to keep a cancel that its
// guess thinks cuts nothing from cutting a line the voice is still saying.
ULVARIM_EXPORTAR int ulvarim_vozOcupada() { return fala().voz_ocupada(); }

// Not one of the screen reader's calls: the game asks it to tell the player
// which voice is in use (see estado above).
ULVARIM_EXPORTAR int ulvarim_estadoDaFala(int espera_ms) {
  return fala().estado(std::chrono::milliseconds(espera_ms < 0 ? 0 : espera_ms));
}

// Not in a screen reader's client: the game finds it only here, and so knows
// it speaks with its own voice, whose rate it may set (-100 to 100).
ULVARIM_EXPORTAR int ulvarim_definirVelocidade(int taxa) {
  g_saida.usada = true;
  fala().definir_taxa(taxa);
  return 0;
}

// Not in a screen reader's client either: the game's language ("pt-BR" or
// "en") for the texts that follow, and the note, in that language, printed
// when speech-dispatcher has no voice for it.
ULVARIM_EXPORTAR int ulvarim_definirIdioma(const char* idioma, const wchar_t* aviso) {
  if (!idioma) return 2;
  g_saida.usada = true;
  fala().definir_idioma(idioma, aviso ? para_utf8(aviso) : std::string());
  return 0;
}

ULVARIM_EXPORTAR int nvdaController_cancelSpeech() {
  g_saida.usada = true;
  return fala().cancelar();
}
