#pragma once
// One function per song; each returns the song fitted with its facts but not yet sized.
#include "song.h"

namespace songgen {

Song song01();
Song song02();
Song song03();
Song song04();
Song song05();
Song song06();
Song song07();
Song song08();
Song song09();
Song song10();
Song song11();
Song song12();
Song song13();
Song song14();
Song song15();
Song song16();
Song song17();
Song song18();
Song song19();
Song song20();
Song song21();
Song song22();
Song song23();
Song song25();
Song song26();
Song song27();
Song songJava();

} // namespace songgen
