# bash completion for quipsy: its options, with either switch character, and
# file names.

_quipsy() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local keywords="AUTO JH3 CLIP WORDWRAP WORDWRAP+ WORDWRAP- LENGTH: PREFIX:"

    # The first argument that starts with / or - fixes the switch character;
    # two of them alone end the options.
    local switch="" word i
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -z $switch && ( $word == /* || $word == -* ) ]]; then
            switch=${word:0:1}
        fi
        if [[ -n $switch && $word == "$switch$switch" ]]; then
            COMPREPLY=($(compgen -f -- "$cur"))
            return
        fi
    done

    local candidates=() chars=${switch:-/-} c k
    if ((COMP_CWORD == 1)); then
        candidates+=(--help -h --version)
        keywords="? $keywords"
    fi
    for ((i = 0; i < ${#chars}; i++)); do
        c=${chars:i:1}
        for k in $keywords; do candidates+=("$c$k"); done
    done
    COMPREPLY=()
    for k in "${candidates[@]}"; do
        # Keywords ignore letter case, so /au completes to /AUTO.
        [[ ${k,,} == "${cur,,}"* ]] && COMPREPLY+=("$k")
    done
    # Absolute paths start with / too, so file names are offered alongside.
    local IFS=$'\n'
    COMPREPLY+=($(compgen -f -- "$cur"))
    compopt -o filenames 2>/dev/null
    # Values follow LENGTH: and PREFIX: directly.
    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *: ]]; then
        compopt -o nospace 2>/dev/null
    fi
}
complete -F _quipsy quipsy
