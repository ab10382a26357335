/*
 * Supplies the throw behind Abort and the wording of system error codes. SysErrorMessage searches
 * a fixed table first and falls back to the C library's own text, so a code without a row still
 * gives a message.
 */
#include "platform/base/SysUtils.h"

#include <cerrno>
#include <cstring>

namespace vorna {

void Abort() { throw EAbort("Operation aborted"); }

std::string SysErrorMessage(int code) {
    struct Texto {
        int code;
        const char* texto;
    };
    // Rows are keyed by the errno names, as the numbers differ between systems. A new code needs
    // just a row here.
    static constexpr Texto kTextos[] = {
        {ENOENT, "arquivo ou pasta não encontrado"},
        {EACCES, "permissão negada"},
        {EPERM, "operação não permitida"},
        {ENOSPC, "não há espaço no dispositivo"},
        {EDQUOT, "cota de disco excedida"},
        {EROFS, "sistema de arquivos somente para leitura"},
        {EISDIR, "é uma pasta"},
        {ENOTDIR, "não é uma pasta"},
        {EEXIST, "o arquivo já existe"},
        {ENOTEMPTY, "a pasta não está vazia"},
        {ENAMETOOLONG, "nome de arquivo longo demais"},
        {EMFILE, "arquivos abertos demais"},
        {ENFILE, "arquivos abertos demais no sistema"},
        {EIO, "erro de entrada/saída"},
        {EBUSY, "dispositivo ou recurso ocupado"},
        {EXDEV, "a origem e o destino estão em dispositivos diferentes"},
        {ELOOP, "links simbólicos demais"},
        {EFBIG, "arquivo grande demais"},
        {ENXIO, "dispositivo ou endereço inexistente"},
        {ENOMEM, "memória insuficiente"},
    };
    for (const Texto& t : kTextos)
        if (t.code == code) return t.texto;
    // strerror may reuse its buffer, so its text is copied into a string at once. On Linux, EPIPE
    // has no row and ends in "(erro 32)".
    return std::string(std::strerror(code)) + " (erro " + std::to_string(code) + ")";
}

}  // namespace vorna
