// sistema: the system's error numbers and signals told in Portuguese, for
// the suite's messages, which are Portuguese (strerror and strsignal speak
// the C locale's English, as the programs never call setlocale). Internal
// to the library and the programs; not installed.
#ifndef TINTARO_SISTEMA_H
#define TINTARO_SISTEMA_H

#include <cerrno>
#include <csignal>
#include <string>

namespace tintaro {

// What error number `numero` (errno) means: "permissão negada"; one the
// table does not know is "erro <numero> do sistema".
inline std::string texto_do_erro(int numero) {
  switch (numero) {
    case EPERM:
      return "operação não permitida";
    case ENOENT:
      return "arquivo ou diretório inexistente";
    case EIO:
      return "erro de entrada e saída";
    case ENXIO:
      return "dispositivo ou endereço inexistente";
    case E2BIG:
      return "lista de argumentos longa demais";
    case ENOEXEC:
      return "formato de executável inválido";
    case EBADF:
      return "descritor de arquivo inválido";
    case EAGAIN:
      return "recurso temporariamente indisponível";
    case ENOMEM:
      return "memória insuficiente";
    case EACCES:
      return "permissão negada";
    case EBUSY:
      return "dispositivo ou recurso ocupado";
    case EEXIST:
      return "o arquivo já existe";
    case ENODEV:
      return "dispositivo inexistente";
    case ENOTDIR:
      return "não é um diretório";
    case EISDIR:
      return "é um diretório";
    case EINVAL:
      return "argumento inválido";
    case ENFILE:
      return "arquivos abertos demais no sistema";
    case EMFILE:
      return "arquivos abertos demais no processo";
    case ETXTBSY:
      return "arquivo executável ocupado";
    case EFBIG:
      return "arquivo grande demais";
    case ENOSPC:
      return "não há espaço no dispositivo";
    case EROFS:
      return "sistema de arquivos só de leitura";
    case EPIPE:
      return "o leitor do canal o fechou";
    case ENAMETOOLONG:
      return "nome de arquivo longo demais";
    case ELOOP:
      return "ligações simbólicas demais";
    case EDQUOT:
      return "cota de disco excedida";
    default:
      return "erro " + std::to_string(numero) + " do sistema";
  }
}

// What signal `numero` means: "falha de segmentação"; one the table does
// not know is "sinal <numero>".
inline std::string texto_do_sinal(int numero) {
  switch (numero) {
    case SIGHUP:
      return "terminal desligado";
    case SIGINT:
      return "interrompido";
    case SIGQUIT:
      return "saída pedida";
    case SIGILL:
      return "instrução ilegal";
    case SIGTRAP:
      return "armadilha de depuração";
    case SIGABRT:
      return "abortado";
    case SIGBUS:
      return "erro de barramento";
    case SIGFPE:
      return "exceção aritmética";
    case SIGKILL:
      return "morto";
    case SIGUSR1:
      return "sinal do usuário 1";
    case SIGSEGV:
      return "falha de segmentação";
    case SIGUSR2:
      return "sinal do usuário 2";
    case SIGPIPE:
      return "canal sem leitor";
    case SIGALRM:
      return "alarme";
    case SIGTERM:
      return "terminado";
    case SIGXCPU:
      return "tempo de processador esgotado";
    case SIGXFSZ:
      return "arquivo grande demais";
    default:
      return "sinal " + std::to_string(numero);
  }
}

}  // namespace tintaro

#endif
