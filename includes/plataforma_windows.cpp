// The platform functions on Windows: wide-character system calls turned into
// UTF-8, Windows' own speech (SAPI 5) for players whose screen reader does
// not take the text, and the game window's answer to the session's end.
#include <windows.h>
#include <shellapi.h>
#include <objbase.h>
#include <sapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <io.h>
#include <string>
#include <utility>
#include <vector>

#include "encerramento.h"
#include "falhas_simuladas.h"
#include "plataforma.h"
#include "textos.h"

namespace fs = std::filesystem;

namespace ulvarim {

namespace {

std::string utf8_de(const wchar_t* w, int n = -1) {
  if (!w) return {};
  int tam = WideCharToMultiByte(CP_UTF8, 0, w, n, nullptr, 0, nullptr, nullptr);
  if (tam <= 0) return {};
  std::string s(static_cast<size_t>(tam), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, n, s.data(), tam, nullptr, nullptr);
  if (n < 0 && !s.empty()) s.pop_back();  // the terminating NUL
  return s;
}

std::wstring wide_de(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// The game is a window program, so no console pops up beside it; started
// from a console, it still prints there (the last resort of speech).
struct SaidaNoConsole {
  SaidaNoConsole() {
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    bool sem_saida = h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN;
    if (sem_saida && AttachConsole(ATTACH_PARENT_PROCESS)) {
      if (!std::freopen("CONOUT$", "w", stdout)) return;
      std::freopen("CONOUT$", "w", stderr);
    }
    // Every printed text is UTF-8; a console reads bytes in its own code page
    // and would show (and a screen reader read) the accents wrong. The
    // console's page is given back at exit, since a terminal may share it.
    DWORD modo = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo)) {
      pagina_anterior_ = GetConsoleOutputCP();
      SetConsoleOutputCP(CP_UTF8);
    }
  }
  ~SaidaNoConsole() {
    if (pagina_anterior_ != 0) SetConsoleOutputCP(pagina_anterior_);
  }
  UINT pagina_anterior_ = 0;
} g_saida_no_console;

// SDL's own handling of the game window's messages, which ours passes on.
WNDPROC g_proc_da_janela = nullptr;

// A logoff or a shutdown asks every window whether the session may end. The
// game asks itself to end and holds the session back, with its reason shown,
// until it has left its screens, saved and finished the recording; the
// session then goes on, as it does once every window that held it back has
// closed. Answering yes instead would let the system end the process while
// the game is still inside a phase.
LRESULT CALLBACK ao_fim_de_sessao(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem == WM_QUERYENDSESSION) {
    pedir_encerramento();
    // The system's own critical end waits for nobody.
    if (l & ENDSESSION_CRITICAL) return TRUE;
    ShutdownBlockReasonCreate(janela, wide_de(texto(M("encerramento.motivo"))).c_str());
    return FALSE;
  }
  if (mensagem == WM_ENDSESSION && w) pedir_encerramento();
  return CallWindowProcW(g_proc_da_janela, janela, mensagem, w, l);
}

BOOL CALLBACK vigiar_janela(HWND janela, LPARAM) {
  wchar_t classe[16];
  if (GetClassNameW(janela, classe, 16) > 0 && std::wcscmp(classe, L"SDL_app") == 0 &&
      GetWindowLongPtrW(janela, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(ao_fim_de_sessao))
    g_proc_da_janela = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(janela, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ao_fim_de_sessao)));
  return TRUE;
}

}  // namespace

void vigiar_fim_de_sessao() { EnumThreadWindows(GetCurrentThreadId(), vigiar_janela, 0); }

std::string pasta_do_executavel() {
  std::wstring buf(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  buf.resize(n);
  return texto_de(fs::path(buf).parent_path());
}

std::vector<std::string> argumentos_do_programa(int, char**) {
  std::vector<std::string> args;
  int n = 0;
  LPWSTR* w = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!w) return args;
  for (int i = 1; i < n; ++i) args.push_back(utf8_de(w[i]));
  LocalFree(w);
  return args;
}

std::string variavel_de_ambiente(const char* nome) {
  std::wstring w = wide_de(nome);
  const wchar_t* v = _wgetenv(w.c_str());
  return v ? utf8_de(v) : std::string();
}

std::string com_quebras_do_sistema(const std::string& texto) {
  std::string out;
  out.reserve(texto.size() + texto.size() / 16);
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n' && (i == 0 || texto[i - 1] != '\r')) out += '\r';
    out += texto[i];
  }
  return out;
}

void* abrir_biblioteca(const fs::path& arquivo, std::string& erro) {
  HMODULE h = LoadLibraryW(arquivo.c_str());
  if (!h) {
    DWORD codigo = GetLastError();
    wchar_t* msg = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&msg), 0, nullptr);
    erro = msg ? utf8_de(msg) : std::string();
    if (msg) LocalFree(msg);
    while (!erro.empty() && (erro.back() == '\n' || erro.back() == '\r' || erro.back() == ' ')) erro.pop_back();
    erro = texto_de(arquivo) + ": " + (erro.empty() ? "erro " + std::to_string(codigo) : erro);
  }
  return reinterpret_cast<void*>(h);
}

void* simbolo_da_biblioteca(void* biblioteca, const char* nome) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(biblioteca), nome));
}

bool cliente_aceitou(int status) { return status == 0; }

std::string via_do_leitor() { return {}; }

namespace {

// SAPI's class and interface identifiers (the import library lacks them).
constexpr GUID CLSID_VOZ = {0x96749377, 0x3391, 0x11D2, {0x9E, 0xE3, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};
constexpr GUID IID_VOZ = {0x6C44DF74, 0x72B9, 0x4992, {0xA1, 0xEC, 0xEF, 0x99, 0x6E, 0x04, 0x22, 0xD4}};
constexpr GUID CLSID_CATEGORIA = {0xA910187F, 0x0C7A, 0x45AC, {0x92, 0xCC, 0x59, 0xED, 0xAF, 0xB7, 0x7B, 0x53}};
constexpr GUID IID_CATEGORIA = {0x2D3D3845, 0x39AF, 0x4850, {0xBB, 0xF9, 0x40, 0xB4, 0x97, 0x80, 0x01, 0x1D}};

// Windows' own voice, created on first use and kept for the whole run. Its
// voice follows the game's language: a Brazilian Portuguese voice (language
// 416) or an English one (any country's) when one is installed, else the
// system's default voice.
class VozDoSistema {
 public:
  // The voice if it was ever created; never creates it.
  ISpVoice* criada() const { return voz_; }

  ISpVoice* voz() {
    if (tentou_) return voz_;
    tentou_ = true;
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Already set up on this thread, maybe in the other model: usable either way.
    if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) return nullptr;
    if (FAILED(CoCreateInstance(CLSID_VOZ, nullptr, CLSCTX_ALL, IID_VOZ,
                                reinterpret_cast<void**>(&voz_))))
      voz_ = nullptr;
    if (voz_ && FAILED(voz_->GetVoice(&padrao_))) padrao_ = nullptr;
    return voz_;
  }

  // False when no installed voice speaks the language ("pt-BR", "en"): the
  // default voice speaks then.
  bool escolher_idioma(const std::string& chave) {
    static const std::vector<const wchar_t*> portugues{L"Language=416"};
    // United States, Britain, Australia, Canada, New Zealand, Ireland, India.
    static const std::vector<const wchar_t*> ingles{L"Language=409",  L"Language=809",  L"Language=C09",
                                                    L"Language=1009", L"Language=1409", L"Language=1809",
                                                    L"Language=4009"};
    for (const wchar_t* atributo : chave == "en" ? ingles : portugues)
      if (escolher(atributo)) return true;
    if (padrao_) voz_->SetVoice(padrao_);
    return false;
  }

 private:
  bool escolher(const wchar_t* atributo) {
    // Classic SAPI voices first, then the newer ones Windows 10 and 11 install.
    const wchar_t* categorias[] = {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices",
                                   L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices"};
    for (const wchar_t* id : categorias) {
      ISpObjectTokenCategory* categoria = nullptr;
      if (FAILED(CoCreateInstance(CLSID_CATEGORIA, nullptr, CLSCTX_ALL, IID_CATEGORIA,
                                  reinterpret_cast<void**>(&categoria))))
        return false;
      bool escolhida = false;
      IEnumSpObjectTokens* lista = nullptr;
      if (SUCCEEDED(categoria->SetId(id, FALSE)) &&
          SUCCEEDED(categoria->EnumTokens(atributo, nullptr, &lista)) && lista) {
        ISpObjectToken* token = nullptr;
        while (!escolhida && lista->Next(1, &token, nullptr) == S_OK && token) {
          escolhida = SUCCEEDED(voz_->SetVoice(token));
          token->Release();
          token = nullptr;
        }
        lista->Release();
      }
      categoria->Release();
      if (escolhida) return true;
    }
    return false;
  }

  bool tentou_ = false;
  ISpVoice* voz_ = nullptr;
  // The voice Windows chose, for a language with none of its own.
  ISpObjectToken* padrao_ = nullptr;
};

VozDoSistema& sistema() {
  static VozDoSistema s;
  return s;
}

bool g_voz_do_sistema = true;
// The rate asked for, and whether the voice has it yet.
int g_taxa = 0;
bool g_taxa_pendente = false;
// The language asked for (Portuguese until the game says otherwise), whether
// the voice has it yet, and whether the last choice found no voice for it.
std::string g_idioma = "pt-BR";
bool g_idioma_pendente = true;
bool g_faltou_voz = false;

}  // namespace

void definir_velocidade_do_sistema(int taxa) {
  g_taxa = taxa;
  g_taxa_pendente = true;
}

void definir_idioma_do_sistema(const std::string& chave) {
  if (chave == g_idioma) return;
  g_idioma = chave;
  g_idioma_pendente = true;
}

bool faltou_voz_do_idioma_no_sistema() { return std::exchange(g_faltou_voz, false); }

void usar_voz_do_sistema(bool sim) { g_voz_do_sistema = sim; }

bool falar_no_sistema(const std::string& texto, bool interromper) {
  if (!g_voz_do_sistema) return false;
  ISpVoice* voz = sistema().voz();
  if (!voz) return false;
  if (g_idioma_pendente) {
    g_idioma_pendente = false;
    g_faltou_voz = !sistema().escolher_idioma(g_idioma);
  }
  if (g_taxa_pendente && SUCCEEDED(voz->SetRate(g_taxa))) g_taxa_pendente = false;
  std::wstring w = wide_de(texto);
  // Asynchronous, so the game never waits on speech; an interrupting text
  // first drops whatever is still being said.
  DWORD modo = SPF_ASYNC | SPF_IS_NOT_XML | (interromper ? SPF_PURGEBEFORESPEAK : 0);
  return SUCCEEDED(voz->Speak(w.c_str(), modo, nullptr));
}

bool voz_do_sistema_ocupada() {
  ISpVoice* voz = sistema().criada();
  if (!voz) return false;
  // Asynchronous speech goes on after Speak returns; the voice's status says
  // whether it is still speaking (its stream not yet ended).
  SPVOICESTATUS estado{};
  if (FAILED(voz->GetStatus(&estado, nullptr))) return false;
  return (estado.dwRunningState & SPRS_IS_SPEAKING) != 0;
}

bool console_proprio() {
  // A console shared with a terminal lists the terminal's process too.
  DWORD processos[2];
  if (GetConsoleProcessList(processos, 2) != 1) return false;
  // Only a console the player can type into and read from is worth waiting on.
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modo) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo);
}

void esperar_uma_tecla() {
  HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
  FlushConsoleInputBuffer(entrada);
  INPUT_RECORD r;
  DWORD lidos = 0;
  while (ReadConsoleInputW(entrada, &r, 1, &lidos) && lidos == 1)
    if (r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown) return;
}

// The exception filter and the C runtime's signal handlers run on a thread
// that can still call the system: a plain copy.
bool copiar_arquivo_no_sinal(const char* de, const char* para) {
  return CopyFileW(wide_de(de).c_str(), wide_de(para).c_str(), FALSE) != 0;
}

// Older mingw-w64 headers lack it.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace {

FalhaDeEscrita falha_do_erro(DWORD erro) {
  switch (erro) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_QUOTA_EXCEEDED: return {FalhaDeEscrita::Tipo::DiscoCheio, {}};
    case ERROR_WRITE_PROTECT: return {FalhaDeEscrita::Tipo::SomenteLeitura, {}};
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return {FalhaDeEscrita::Tipo::SemPermissao, {}};
    default: break;
  }
  wchar_t* texto = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, erro, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
  std::string detalhe = texto ? utf8_de(texto) : std::to_string(erro);
  if (texto) LocalFree(texto);
  while (!detalhe.empty() && (detalhe.back() == '\n' || detalhe.back() == '\r' || detalhe.back() == '.'))
    detalhe.pop_back();
  return {FalhaDeEscrita::Tipo::Outra, detalhe};
}

// Every byte; a simulated full disk takes what fits and then fails as the
// real one does.
DWORD escrever_tudo(HANDLE h, const char* dados, std::size_t n) {
  const std::size_t cabem = falhas_simuladas::bytes_que_cabem(n);
  for (std::size_t feitos = 0; feitos < cabem;) {
    const DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(cabem - feitos, 1u << 30));
    DWORD escritos = 0;
    if (!WriteFile(h, dados + feitos, pedir, &escritos, nullptr)) return GetLastError();
    feitos += escritos;
  }
  return cabem < n ? ERROR_DISK_FULL : 0;
}

HANDLE tmp_exclusivo(const fs::path& tmp) {
  // CREATE_NEW fails on any name already there, a link included, so nothing
  // is ever written through one.
  auto criar = [&] {
    return CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  };
  HANDLE h = criar();
  // Left by a copy killed in the middle of a save: removed (a link itself,
  // never what it points at).
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS && DeleteFileW(tmp.c_str()))
    h = criar();
  return h;
}

}  // namespace

std::optional<FalhaDeEscrita> gravar_arquivo_inteiro(const fs::path& destino, const std::string& conteudo) {
  if (falhas_simuladas::em_pasta_somente_leitura(destino)) return falha_do_erro(ERROR_WRITE_PROTECT);
  fs::path tmp = destino;
  tmp += ".tmp";
  HANDLE h = tmp_exclusivo(tmp);
  if (h == INVALID_HANDLE_VALUE) return falha_do_erro(GetLastError());
  DWORD erro = escrever_tudo(h, conteudo.data(), conteudo.size());
  if (!erro && !FlushFileBuffers(h)) erro = GetLastError();
  CloseHandle(h);
  // Written through, so the new name reaches the disk before this returns.
  if (!erro && !MoveFileExW(tmp.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    erro = GetLastError();
  if (erro) {
    DeleteFileW(tmp.c_str());
    return falha_do_erro(erro);
  }
  return std::nullopt;
}

ArquivoDeLinhas::~ArquivoDeLinhas() { fechar(); }

std::optional<FalhaDeEscrita> ArquivoDeLinhas::abrir(const fs::path& arquivo) {
  fechar();
  if (falhas_simuladas::em_pasta_somente_leitura(arquivo)) return falha_do_erro(ERROR_WRITE_PROTECT);
  // Readable by others while it is written: a crash copies it.
  HANDLE h = CreateFileW(arquivo.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return falha_do_erro(GetLastError());
  alca_ = reinterpret_cast<std::intptr_t>(h);
  tamanho_ = 0;
  return std::nullopt;
}

std::optional<FalhaDeEscrita> ArquivoDeLinhas::escrever(const std::string& texto) {
  if (alca_ == -1) return FalhaDeEscrita{};
  HANDLE h = reinterpret_cast<HANDLE>(alca_);
  if (const DWORD erro = escrever_tudo(h, texto.data(), texto.size())) {
    // What went out of this text is taken back: the file ends where the
    // last whole line ended.
    LARGE_INTEGER fim;
    fim.QuadPart = static_cast<LONGLONG>(tamanho_);
    if (SetFilePointerEx(h, fim, nullptr, FILE_BEGIN)) SetEndOfFile(h);
    return falha_do_erro(erro);
  }
  tamanho_ += texto.size();
  return std::nullopt;
}

void ArquivoDeLinhas::fechar() {
  if (alca_ != -1) CloseHandle(reinterpret_cast<HANDLE>(alca_));
  alca_ = -1;
}

bool ArquivoDeLinhas::aberto() const { return alca_ != -1; }

std::optional<FalhaDeEscrita> pasta_gravavel(const fs::path& pasta) {
  if (falhas_simuladas::e_a_pasta_somente_leitura(pasta)) return falha_do_erro(ERROR_WRITE_PROTECT);
  if (_waccess(pasta.c_str(), 2) == 0) return std::nullopt;
  return FalhaDeEscrita{FalhaDeEscrita::Tipo::SemPermissao, {}};
}

namespace {
HANDLE g_trava = INVALID_HANDLE_VALUE;
}

bool travar_pasta_de_dados(const fs::path& pasta) {
  soltar_pasta_de_dados();
  const fs::path arquivo = pasta / ".trava";
  constexpr DWORD PARTILHA = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = falhas_simuladas::e_a_pasta_somente_leitura(pasta)
                 ? INVALID_HANDLE_VALUE
                 : CreateFileW(arquivo.c_str(), GENERIC_READ | GENERIC_WRITE, PARTILHA, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN, nullptr);
  // A read-only folder still has the lock of a copy that made it before.
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileW(arquivo.c_str(), GENERIC_READ, PARTILHA, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
  if (h == INVALID_HANDLE_VALUE) return true;
  OVERLAPPED inicio{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &inicio)) {
    const bool outra_copia = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(h);
    return !outra_copia;
  }
  g_trava = h;
  return true;
}

void soltar_pasta_de_dados() {
  if (g_trava != INVALID_HANDLE_VALUE) CloseHandle(g_trava);
  g_trava = INVALID_HANDLE_VALUE;
}

void simular_espaco_livre(std::optional<std::uint64_t> bytes) { falhas_simuladas::espaco_livre = bytes; }
void simular_pasta_somente_leitura(std::optional<fs::path> pasta) {
  falhas_simuladas::pasta_somente_leitura = std::move(pasta);
}

}  // namespace ulvarim
