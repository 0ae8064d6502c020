# Viterbi paths of long event sequences, by a short numpy Viterbi of our own
# in log space with log(0) = -inf (the textbook recursion, no offset, ties
# to the lower state), for the HMM apply window's Run with the first column
# from the equilibrium frequencies. Models: the "occasionally dishonest
# casino" (states F fair, L loaded; rolls 1-6; Durbin et al. 1998, ch. 3)
# on 1,200 and 5,000 rolls drawn from it, and the window's default model
# (states B, G, N; symbols A, B, C; zeros in both matrices) on 1,200 events
# drawn from it. Each block: the model name, the events, the path, and the
# first event (1-based) at which every product of the Viterbi recursion
# lies below the smallest normal double, 2.2250738585072014e-308 (0 when
# none does).
# Run: /usr/bin/python3 make_hmm_viterbi_long.py > hmm_viterbi_long_numpy.txt
import numpy as np

from hmm_recursions import stationary, viterbi_log

def viterbi(T, E, init, x):
    with np.errstate(divide='ignore'):
        lT, lE, V = np.log(T), np.log(E), np.log(init)
    return viterbi_log(lT, lE, V, x, np.log(2.2250738585072014e-308))

def draw(rng, T, E, pi, n):
    s, x = rng.choice(len(pi), p=pi), []
    for _ in range(n):
        x.append(rng.choice(E.shape[1], p=E[s]))
        s = rng.choice(len(pi), p=T[s])
    return x

def run(name, states, symbols, T, E, x):
    pi = stationary(T)
    path, under = viterbi(T, E, E[:, x[0]] * pi, x)
    print(name, len(x))
    print(''.join(symbols[i] for i in x))
    print(''.join(states[i] for i in path))
    print(under)

rng = np.random.default_rng(20260118)
Tc = np.array([[.95, .05], [.1, .9]])
Ec = np.array([[1 / 6] * 6, [.1] * 5 + [.5]])
for n in (1200, 5000):
    run('casino', 'FL', '123456', Tc, Ec, draw(rng, Tc, Ec, stationary(Tc), n))
Td = np.array([[.8, 0, .2], [.5, .2, .3], [.6, .2, .2]])
Ed = np.array([[0, .1, .9], [.7, .2, .1], [.3, .4, .3]])
run('default', 'BGN', 'ABC', Td, Ed, draw(rng, Td, Ed, stationary(Td), 1200))
