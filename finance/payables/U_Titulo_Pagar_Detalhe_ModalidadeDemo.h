// The payment modality demo: the first modality row of a demo title entered the way a user enters
// it (the payable detail's "Ad&iciona", the paying bank typed into the editor, "Grava", under a
// scripted user), and the stored row written to a text file. No host entry point opens the
// payable screens yet.
#pragma once
#include <string>

namespace vorna {

// Enters the row for title `titulo` and writes `pastaSaida`/modalidades.txt (the row's columns,
// "COLUNA=valor" one per line); returns that file's path.
std::string ModalidadeDemo(const std::string& pastaSaida, double titulo);

}  // namespace vorna
