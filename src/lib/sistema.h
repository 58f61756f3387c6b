// sistema: the system's error numbers and signals told in Portuguese, for
// the suite's messages, which are Portuguese (strerror and strsignal speak
// the C locale's English, as the programs never call setlocale). Internal
// to the library and the programs; not installed.
#ifndef TINTARO_SISTEMA_H
#define TINTARO_SISTEMA_H

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string>

namespace tintaro {

// A number the system gives (an errno, a signal) and what it means.
struct tnome_do_sistema {
  int numero;
  const char* texto;
};

// The text of numero in tabela, else antes, the number and depois.
template <std::size_t N>
std::string nome_do_sistema(const tnome_do_sistema (&tabela)[N], int numero, const char* antes,
                            const char* depois) {
  for (const tnome_do_sistema& n : tabela) {
    if (n.numero == numero) return n.texto;
  }
  return antes + std::to_string(numero) + depois;
}

// What error number `numero` (errno) means: "permissão negada"; one the
// table does not know is "erro <numero> do sistema".
inline std::string texto_do_erro(int numero) {
  static constexpr tnome_do_sistema erros[] = {
      {EPERM, "operação não permitida"},
      {ENOENT, "arquivo ou diretório inexistente"},
      {EIO, "erro de entrada e saída"},
      {ENXIO, "dispositivo ou endereço inexistente"},
      {E2BIG, "lista de argumentos longa demais"},
      {ENOEXEC, "formato de executável inválido"},
      {EBADF, "descritor de arquivo inválido"},
      {EAGAIN, "recurso temporariamente indisponível"},
      {ENOMEM, "memória insuficiente"},
      {EACCES, "permissão negada"},
      {EBUSY, "dispositivo ou recurso ocupado"},
      {EEXIST, "o arquivo já existe"},
      {ENODEV, "dispositivo inexistente"},
      {ENOTDIR, "não é um diretório"},
      {EISDIR, "é um diretório"},
      {EINVAL, "argumento inválido"},
      {ENFILE, "arquivos abertos demais no sistema"},
      {EMFILE, "arquivos abertos demais no processo"},
      {ETXTBSY, "arquivo executável ocupado"},
      {EFBIG, "arquivo grande demais"},
      {ENOSPC, "não há espaço no dispositivo"},
      {EROFS, "sistema de arquivos só de leitura"},
      {EPIPE, "o leitor do canal o fechou"},
      {ENAMETOOLONG, "nome de arquivo longo demais"},
      {ELOOP, "ligações simbólicas demais"},
      {EDQUOT, "cota de disco excedida"},
  };
  return nome_do_sistema(erros, numero, "erro ", " do sistema");
}

// What signal `numero` means: "falha de segmentação"; one the table does
// not know is "sinal <numero>".
inline std::string texto_do_sinal(int numero) {
  static constexpr tnome_do_sistema sinais[] = {
      {SIGHUP, "terminal desligado"},
      {SIGINT, "interrompido"},
      {SIGQUIT, "saída pedida"},
      {SIGILL, "instrução ilegal"},
      {SIGTRAP, "armadilha de depuração"},
      {SIGABRT, "abortado"},
      {SIGBUS, "erro de barramento"},
      {SIGFPE, "exceção aritmética"},
      {SIGKILL, "morto"},
      {SIGUSR1, "sinal do usuário 1"},
      {SIGSEGV, "falha de segmentação"},
      {SIGUSR2, "sinal do usuário 2"},
      {SIGPIPE, "canal sem leitor"},
      {SIGALRM, "alarme"},
      {SIGTERM, "terminado"},
      {SIGXCPU, "tempo de processador esgotado"},
      {SIGXFSZ, "arquivo grande demais"},
  };
  return nome_do_sistema(sinais, numero, "sinal ", "");
}

}  // namespace tintaro

#endif
