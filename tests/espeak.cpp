// espeak-ng run as a screen reader's speech server runs it, with the text as its argument.
#include "tests/espeak.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

extern char** environ;

std::optional<std::string> JapanesePhonemes(const std::string& text)
{
    int output[2];
    if (pipe(output) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::array<const char*, 7> argv{"espeak-ng", "-v", "ja", "-q", "-x", text.c_str(), nullptr};
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, "espeak-ng", &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string phonemes;
    std::array<char, 4096> chunk;
    for (ssize_t got; spawned == 0 && (got = read(output[0], chunk.data(), chunk.size())) > 0;)
        phonemes.append(chunk.data(), std::size_t(got));
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return phonemes;
}

namespace {

bool Latin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// How many times the text turns to Latin letters: a word of them, or a key's name such as "Shift+R".
int LatinWords(const std::string& text)
{
    int words = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Latin(text[i]) && (i == 0 || (!Latin(text[i - 1]) && text[i - 1] != '+')))
            ++words;
    return words;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

}  // namespace

std::string Unsaid(const std::string& text)
{
    const std::optional<std::string> said = JapanesePhonemes(text);
    if (!said)
        return "nothing: espeak-ng, which the tests need, could not be run";
    const std::string& phonemes = *said;
    // espeak-ng says the English word "letter" after the name of a script it cannot read.
    if (phonemes.find("tS'aIni:z") != std::string::npos)
        return "a Chinese letter";
    if (phonemes.find("dZ'ap@ni:z") != std::string::npos)
        return "a Japanese letter";
    // Each word of Latin letters is said in English, which espeak-ng marks by turning to it.
    if (Occurrences(phonemes, "(en)") < LatinWords(text))
        return "Latin letters left unsaid";
    return "";
}
