# The recursions the HMM fixture scripts share (make_hmm.py,
# make_hmm_viterbi_long.py): the stationary frequencies of a transition
# matrix and the textbook Viterbi recursion in log space, ties to the
# lower state.
import numpy as np

def stationary(T):
    w, v = np.linalg.eig(T.T)
    p = np.real(v[:, np.argmin(abs(w - 1))])
    return p / p.sum()

def viterbi_log(lT, lE, V, x, tiny=None):
    """The Viterbi path over the events x from the logarithms of the
    transition and emission matrices and of the first column V; with tiny
    (a logarithm) also the first event (1-based) at which every entry of
    the column lies below it, 0 when none does."""
    under = 1 if tiny is not None and V.max() < tiny else 0
    back = []
    for t in range(1, len(x)):
        cand = V[:, None] + lT                 # [from, to]
        k = np.argmax(cand, axis=0)            # first maximum: lower state wins ties
        back.append(k)
        V = cand[k, np.arange(len(V))] + lE[:, x[t]]
        if tiny is not None and not under and V.max() < tiny:
            under = t + 1
    path = [int(np.argmax(V))]
    for k in reversed(back):
        path.append(int(k[path[-1]]))
    return path[::-1], under
